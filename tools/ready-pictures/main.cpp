// ready-pictures: writes the C++ source of the title's pictures as its boxes
// draw them on a screen of density 1, for the game to read in place at
// start-up instead of decoding and scaling them. Run by the build; every
// pixel is made by the game's own code: the title's layout places each box,
// the picture set decodes each picture, the boxes' preparation scales and
// keys it.
//
// Usage: ready-pictures OUTPUT.cpp

#include "screens/elements/picture_box.h"
#include "screens/elements/ready_pictures.h"
#include "screens/elements/resource_pictures.h"
#include "screens/units/Unit1.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

// One string literal of the pixels, in lines of 64 bytes; every byte escaped,
// so no character of the next can extend an escape.
QByteArray pixelLiteral(const QImage& image) {
    QByteArray text;
    const auto* bytes = image.constBits();
    const qsizetype size = image.sizeInBytes();
    text.reserve(size * 4 + size / 16);
    static constexpr char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < size; ++i) {
        if (i % 64 == 0)
            text += i == 0 ? "\n    \"" : "\"\n    \"";
        text += "\\x";
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    text += "\"";
    return text;
}

QByteArray readyPicturesSource() {
    TForm1 title(elements::resourcePictures());
    QByteArray pixels;
    QByteArray table;
    int count = 0;
    for (const elements::PictureBox* box : title.pictureBoxes()) {
        const QSize device =
            elements::devicePixels(box->placement().size, elements::readyPicturesRatio);
        const std::string name = box->pictureName().toStdString();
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
        const QByteArray symbol = "pixels" + QByteArray::number(count++);
        pixels += "\n// \"" + QByteArray::fromStdString(name) + "\", " +
                  QByteArray::number(device.width()) + " x " + QByteArray::number(device.height()) +
                  " device pixels\nalignas(64) const char " + symbol +
                  "[] =" + pixelLiteral(image) + ";\n";
        table += "    {\"" + QByteArray::fromStdString(name) + "\", {" +
                 QByteArray::number(device.width()) + ", " + QByteArray::number(device.height()) +
                 "}, " + (box->isKeyed() ? "true" : "false") + ", " + symbol + "},\n";
    }
    return "// Made by tools/ready-pictures when the game was built. Do not edit.\n\n"
           "#include \"app/ready_pictures_built.h\"\n\nnamespace {\n" +
           pixels + "\nconst elements::ReadyPicture ready[] = {\n" + table +
           "};\n\n} // namespace\n\n"
           "std::span<const elements::ReadyPicture> builtReadyPictures() {\n"
           "    return ready;\n}\n";
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ready-pictures OUTPUT.cpp\n");
        return 2;
    }
    // The pictures need no screen: each box is sized by its layout alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const QByteArray source = readyPicturesSource();
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(source) != source.size() || !output.flush())
        throw std::runtime_error("cannot write " + std::string(argv[1]) + ": " +
                                 output.errorString().toStdString());
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "ready-pictures: %s\n", error.what());
    return 1;
}
