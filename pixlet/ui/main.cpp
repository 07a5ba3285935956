#include "cell_grid_window.h"
#include "display_check.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    desktop::StartDisplayCheck("pixlet");
    QApplication app(argc, argv);
    desktop::FinishDisplayCheck();
    pixlet::CellGridWindow window;
    window.show();
    return QApplication::exec();
}
