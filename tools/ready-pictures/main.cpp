// ready-pictures: writes the pictures of the title, the result and the game
// screen as their boxes draw them on a screen of density 1, for the game to
// read in place instead of decoding and scaling them. Run by the build; every pixel
// is made by the game's own code: the screens' layouts place each box, the
// picture set decodes each picture, the boxes' preparation scales and keys it.
//
// Two files: OUTPUT.cpp, the table of pictures, and OUTPUT.cpp's pixels
// beside it (PIXELS), which the table's object takes in as they are. As a
// C++ literal the pixels took the compiler seconds in every build folder.
//
// Usage: ready-pictures OUTPUT.cpp PIXELS

#include "screens/elements/picture_box.h"
#include "screens/elements/ready_pictures.h"
#include "screens/elements/resource_pictures.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

namespace {

// A path as a string literal of the assembler's, within a C++ literal: a
// quote, a backslash and anything unprintable as an octal escape.
QByteArray quotedPath(const QByteArray& path) {
    QByteArray text = "\\\"";
    for (const char c : path) {
        if (c >= ' ' && c <= '~' && c != '"' && c != '\\')
            text += c;
        else
            text += "\\\\" +
                    QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
    }
    return text + "\\\"";
}

struct ReadySources {
    QByteArray table;  // C++
    QByteArray pixels; // every picture's, each at a multiple of 64 bytes
    // The pictures written so far, by name, device size and keying: boxes
    // of one picture and size (a falling good and its twin in the legend)
    // share one copy of the pixels.
    std::set<std::tuple<std::string, int, int, bool>> written;
};

void addPictures(const elements::Window& screen, ReadySources& out, QByteArray& rows) {
    for (const elements::PictureBox* box : screen.pictureBoxes()) {
        const QSize device =
            elements::devicePixels(box->placement().size, elements::readyPicturesRatio);
        const std::string name = box->pictureName().toStdString();
        if (!out.written.emplace(name, device.width(), device.height(), box->isKeyed()).second)
            continue;
        QImage image =
            elements::preparedPicture(*elements::loadResourcePicture(name), device, box->isKeyed());
        const QImage::Format expected =
            box->isKeyed() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        if (image.format() != expected || image.size() != device ||
            image.bytesPerLine() != qsizetype(device.width()) * 4)
            throw std::runtime_error("the prepared picture \"" + name +
                                     "\" is not what the game draws in place: rows of " +
                                     std::to_string(image.bytesPerLine()) + " bytes, format " +
                                     std::to_string(static_cast<int>(image.format())));
        rows += "    {\"" + QByteArray::fromStdString(name) + "\", {" +
                QByteArray::number(device.width()) + ", " + QByteArray::number(device.height()) +
                "}, " + (box->isKeyed() ? "true" : "false") + ", mirelunda_ready_pixels + " +
                QByteArray::number(out.pixels.size()) + "},\n";
        out.pixels.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        out.pixels.append((64 - out.pixels.size() % 64) % 64, '\0');
    }
}

ReadySources readySources(const QByteArray& pixelsPath) {
    const elements::PictureProvider pictures = elements::resourcePictures();
    const TForm1 title(pictures);
    const TForm2 result(pictures);
    const TForm3 game(pictures);
    ReadySources out;
    QByteArray rows;
    addPictures(title, out, rows);
    addPictures(result, out, rows);
    addPictures(game, out, rows);
    // The pixels go into the program's read-only data by the assembler, as
    // the file holds them; only the table is compiled.
    out.table = "// Made by tools/ready-pictures when the game was built. Do not edit.\n\n"
                "#include \"app/ready_pictures_built.h\"\n\n"
                "asm(\".section .rodata\\n.balign 64\\nmirelunda_ready_pixels:\\n.incbin " +
                quotedPath(pixelsPath) +
                "\\n.previous\");\n"
                "extern \"C\" const char mirelunda_ready_pixels[];\n\nnamespace {\n\n"
                "const elements::ReadyPicture ready[] = {\n" +
                rows +
                "};\n\n} // namespace\n\n"
                "std::span<const elements::ReadyPicture> builtReadyPictures() {\n"
                "    return ready;\n}\n";
    return out;
}

void write(const char* path, const QByteArray& bytes) {
    QFile output(QString::fromLocal8Bit(path));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(bytes) != bytes.size() || !output.flush())
        throw std::runtime_error("cannot write " + std::string(path) + ": " +
                                 output.errorString().toStdString());
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ready-pictures OUTPUT.cpp PIXELS\n");
        return 2;
    }
    // The pictures need no screen: each box is sized by its layout alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const ReadySources sources =
        readySources(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath().toLocal8Bit());
    write(argv[2], sources.pixels);
    write(argv[1], sources.table);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "ready-pictures: %s\n", error.what());
    return 1;
}
