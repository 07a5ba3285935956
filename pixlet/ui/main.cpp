#include "cell_grid_window.h"
#include "display_check.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    pixlet::StartDisplayCheck();
    QApplication app(argc, argv);
    pixlet::FinishDisplayCheck();
    pixlet::CellGridWindow window;
    window.show();
    return QApplication::exec();
}
