#include "cell_grid_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pixlet::CellGridWindow window;
    window.show();
    return QApplication::exec();
}
