// The committed music file, parsed from its raw bytes: the format the game streams, a length and
// size that suit a round and a package, a level that neither clips nor shouts, and an end that
// runs into the start with neither a click nor a gap. Broken copies of the file show that each
// check catches what it is there for.

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr double fullScale = 32768.0;
constexpr double longestSeconds = 60.0;
constexpr double shortestSeconds = 30.0;
constexpr qint64 largestFileBytes = 6'000'000;
constexpr double peakLimitDb = -1.0;
// "About -20 dBFS": a few decibels either way still sits well under speech and effects.
constexpr double quietestRmsDb = -23.0;
constexpr double loudestRmsDb = -17.0;
// A click: the step across the seam stands out from the steps of the wave on both sides of it.
constexpr double clickWindowSeconds = 0.001;
// A gap: the wrap falls in silence where the music runs on elsewhere.
constexpr double seamWindowSeconds = 0.05;
constexpr double gapBelowDb = -45.0;

quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

double decibels(double level) {
    return 20.0 * std::log10(level);
}

struct Wave {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    qsizetype dataAt = 0; // offset of the first sample in the file
    qsizetype frames = 0;
};

// Walks the RIFF chunks; the fmt and data chunks may come in any order among others.
std::optional<Wave> parse(const QByteArray& file, QStringList& faults) {
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") {
        faults << "not a RIFF WAVE file";
        return std::nullopt;
    }
    if (u32(file, 4) != static_cast<quint32>(file.size() - 8))
        faults << "RIFF size does not match the file";
    Wave wave;
    bool haveFormat = false;
    bool haveData = false;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = u32(file, at + 4);
        const qsizetype body = at + 8;
        if (body + size > file.size()) {
            faults << QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            if (u16(file, body) != 1)
                faults << "format: not integer PCM";
            wave.channels = u16(file, body + 2);
            wave.rate = static_cast<int>(u32(file, body + 4));
            wave.bits = u16(file, body + 14);
            if (u16(file, body + 12) != wave.channels * wave.bits / 8 ||
                u32(file, body + 8) != static_cast<quint32>(wave.rate * wave.channels * 2))
                faults << "format: block size or byte rate inconsistent";
            haveFormat = true;
        } else if (id == "data") {
            wave.dataAt = body;
            wave.frames = size; // in bytes until the format is known
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        faults << "no fmt or no data chunk";
        return std::nullopt;
    }
    if (wave.bits != 16 || (wave.channels != 1 && wave.channels != 2) || wave.rate < 22050 ||
        wave.rate > 44100) {
        faults << QStringLiteral("format: %1 bits, %2 channels, %3 Hz; wanted 16-bit mono or "
                                 "stereo, 22.05 to 44.1 kHz")
                      .arg(wave.bits)
                      .arg(wave.channels)
                      .arg(wave.rate);
        return std::nullopt;
    }
    wave.frames /= qsizetype{wave.channels} * 2;
    return wave;
}

// Every fault of the file, by the rule it breaks; empty for a good file.
QStringList faultsOf(const QByteArray& file) {
    QStringList faults;
    if (file.size() > largestFileBytes)
        faults << QStringLiteral("size: %1 bytes").arg(file.size());
    const std::optional<Wave> wave = parse(file, faults);
    if (!wave)
        return faults;

    const auto sample = [&](qsizetype frame, int channel) {
        return static_cast<qint16>(
            u16(file, wave->dataAt + (frame * wave->channels + channel) * 2));
    };
    const double seconds = static_cast<double>(wave->frames) / wave->rate;
    if (seconds < shortestSeconds || seconds > longestSeconds)
        faults << QStringLiteral("length: %1 s").arg(seconds);
    if (wave->frames < 2)
        return faults;

    int peak = 0;
    double energy = 0;
    for (qsizetype frame = 0; frame < wave->frames; ++frame) {
        for (int channel = 0; channel < wave->channels; ++channel) {
            const int value = sample(frame, channel);
            peak = std::max(peak, std::abs(value));
            energy += static_cast<double>(value) * value;
        }
    }
    const double peakDb = decibels(peak / fullScale);
    const double rmsDb = decibels(
        std::sqrt(energy / static_cast<double>(wave->frames * wave->channels)) / fullScale);
    if (peakDb > peakLimitDb)
        faults << QStringLiteral("peak: %1 dBFS").arg(peakDb);
    if (rmsDb < quietestRmsDb || rmsDb > loudestRmsDb)
        faults << QStringLiteral("loudness: RMS %1 dBFS").arg(rmsDb);

    // The step from the last sample back to the first is one more step of the music: no larger
    // than the largest step anywhere inside the file, nor than the largest close to the seam.
    const qsizetype near = std::max<qsizetype>(
        1, std::min<qsizetype>(wave->frames / 4,
                               static_cast<qsizetype>(clickWindowSeconds * wave->rate)));
    for (int channel = 0; channel < wave->channels; ++channel) {
        const auto step = [&](qsizetype frame) { // from frame - 1 to frame
            return std::abs(sample(frame, channel) - sample(frame - 1, channel));
        };
        int largestInner = 0;
        for (qsizetype frame = 1; frame < wave->frames; ++frame)
            largestInner = std::max(largestInner, step(frame));
        int largestNear = 0;
        for (qsizetype offset = 1; offset <= near; ++offset)
            largestNear = std::max({largestNear, step(offset), step(wave->frames - offset)});
        const int seam = std::abs(sample(0, channel) - sample(wave->frames - 1, channel));
        if (seam > largestInner)
            faults << QStringLiteral("seam: step %1 in channel %2, largest inside %3")
                          .arg(seam)
                          .arg(channel)
                          .arg(largestInner);
        if (seam > largestNear)
            faults << QStringLiteral("click at the seam: step %1 in channel %2, largest within "
                                     "%3 frames of it %4")
                          .arg(seam)
                          .arg(channel)
                          .arg(near)
                          .arg(largestNear);
    }

    const qsizetype window = std::min<qsizetype>(
        wave->frames / 2, static_cast<qsizetype>(seamWindowSeconds * wave->rate));
    const auto windowDb = [&](qsizetype first) {
        double sum = 0;
        for (qsizetype frame = first; frame < first + window; ++frame)
            for (int channel = 0; channel < wave->channels; ++channel)
                sum += static_cast<double>(sample(frame, channel)) * sample(frame, channel);
        return decibels(std::sqrt(sum / static_cast<double>(window * wave->channels)) / fullScale +
                        1e-12);
    };
    if (window > 0 && (windowDb(0) < gapBelowDb || windowDb(wave->frames - window) < gapBelowDb))
        faults << QStringLiteral("gap at the seam: %1 dBFS at the start, %2 dBFS at the end")
                      .arg(windowDb(0))
                      .arg(windowDb(wave->frames - window));
    return faults;
}

QByteArray committedFile() {
    QFile file(QStringLiteral(MIRELUNDA_MUSIC_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The committed file's layout, as written by tools/music/make_loop.py: one fmt and one data
// chunk, 16-bit stereo. The broken copies below rely on it.
constexpr qsizetype dataAt = 44;
constexpr qsizetype frameBytes = 4;

qint16 sampleAt(const QByteArray& file, qsizetype frame, int channel = 0) {
    return static_cast<qint16>(u16(file, dataAt + frame * frameBytes + qsizetype{channel} * 2));
}

void setSample(QByteArray& file, qsizetype frame, int channel, int value) {
    qToLittleEndian<qint16>(static_cast<qint16>(std::clamp(value, -32768, 32767)),
                            file.data() + dataAt + frame * frameBytes + qsizetype{channel} * 2);
}

void setSizes(QByteArray& file) {
    qToLittleEndian<quint32>(static_cast<quint32>(file.size() - 8), file.data() + 4);
    qToLittleEndian<quint32>(static_cast<quint32>(file.size() - dataAt), file.data() + 40);
}

qsizetype frameCount(const QByteArray& file) {
    return (file.size() - dataAt) / frameBytes;
}

void scale(QByteArray& file, double factor) {
    for (qsizetype frame = 0; frame < frameCount(file); ++frame)
        for (int channel = 0; channel < 2; ++channel)
            setSample(file, frame, channel,
                      static_cast<int>(std::lround(sampleAt(file, frame, channel) * factor)));
}

using Breakage = std::function<void(QByteArray&)>;

} // namespace

Q_DECLARE_METATYPE(Breakage)

class MusicFileTest : public QObject {
    Q_OBJECT

private slots:
    void committedFileKeepsTheRules();
    void eachBreakageIsCaught_data();
    void eachBreakageIsCaught();
};

void MusicFileTest::committedFileKeepsTheRules() {
    const QByteArray file = committedFile();
    QVERIFY2(!file.isEmpty(), "cannot read " MIRELUNDA_MUSIC_FILE);
    const QStringList faults = faultsOf(file);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void MusicFileTest::eachBreakageIsCaught_data() {
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("fault"); // the start of the fault that must be reported

    QTest::newRow("cut where the wave is far from its start") << Breakage([](QByteArray& file) {
        // Somewhere in the last second the wave stands far from the first sample; a loop cut
        // there clicks.
        const qsizetype frames = frameCount(file);
        qsizetype cut = frames - 1;
        for (qsizetype frame = frames - 44100; frame < frames; ++frame)
            if (std::abs(sampleAt(file, frame) - sampleAt(file, 0)) >
                std::abs(sampleAt(file, cut) - sampleAt(file, 0)))
                cut = frame;
        file.truncate(dataAt + (cut + 1) * frameBytes);
        setSizes(file);
    }) << "seam";
    QTest::newRow("start without the end's tail") << Breakage([](QByteArray& file) {
        // A loop whose start lacks what the end leaves sounding: the wave drops at the wrap.
        for (qsizetype frame = 0; frame < 88; ++frame)
            for (int channel = 0; channel < 2; ++channel)
                setSample(file, frame, channel, 0);
    }) << "click";
    QTest::newRow("silence at the end") << Breakage([](QByteArray& file) {
        for (qsizetype frame = frameCount(file) - 4410; frame < frameCount(file); ++frame)
            for (int channel = 0; channel < 2; ++channel)
                setSample(file, frame, channel, 0);
    }) << "gap";
    QTest::newRow("peak above -1 dBFS") << Breakage([](QByteArray& file) {
        int peak = 0;
        for (qsizetype frame = 0; frame < frameCount(file); ++frame)
            for (int channel = 0; channel < 2; ++channel)
                peak = std::max(peak, std::abs(static_cast<int>(sampleAt(file, frame, channel))));
        scale(file, fullScale * std::pow(10.0, -0.5 / 20) / peak);
    }) << "peak";
    QTest::newRow("too quiet") << Breakage([](QByteArray& file) { scale(file, 0.5); })
                               << "loudness";
    QTest::newRow("48 kHz") << Breakage([](QByteArray& file) {
        qToLittleEndian<quint32>(48000, file.data() + 24);
        qToLittleEndian<quint32>(48000 * frameBytes, file.data() + 28);
    }) << "format";
    QTest::newRow("20 seconds") << Breakage([](QByteArray& file) {
        file.truncate(dataAt + 20 * (44100 * frameBytes));
        setSizes(file);
    }) << "length";
    QTest::newRow("a chunk of padding past 6 MB") << Breakage([](QByteArray& file) {
        QByteArray padding("junk");
        padding.append(4, '\0');
        qToLittleEndian<quint32>(600'000, padding.data() + 4);
        padding.append(600'000, '\0');
        file.append(padding);
        qToLittleEndian<quint32>(static_cast<quint32>(file.size() - 8), file.data() + 4);
    }) << "size";
}

void MusicFileTest::eachBreakageIsCaught() {
    QFETCH(Breakage, breakage);
    QFETCH(QString, fault);
    QByteArray file = committedFile();
    QVERIFY2(!file.isEmpty(), "cannot read " MIRELUNDA_MUSIC_FILE);
    breakage(file);
    const QStringList faults = faultsOf(file);
    QVERIFY2(std::any_of(faults.begin(), faults.end(),
                         [&](const QString& found) { return found.startsWith(fault); }),
             qPrintable(QStringLiteral("wanted a %1 fault, got: %2")
                            .arg(fault, faults.join(QStringLiteral("; ")))));
}

QTEST_GUILESS_MAIN(MusicFileTest)
#include "music_file_test.moc"
