// Prints a picture as text art, '#' for a dark pixel and '.' for a light one, a line for each row:
// for end-to-end tests to compare a saved picture with what a program draws.
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PICTURE\n", argv[0]);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            std::putchar(qGray(picture.pixel(x, y)) < 128 ? '#' : '.');
        std::putchar('\n');
    }
    return 0;
}
