#include "cell_grid_window.h"
#include "display_check.h"

#include <QApplication>
#include <QStringList>

// pixlet [FILE]: with a file, the window opens it at start.
int main(int argc, char* argv[]) {
    desktop::StartDisplayCheck("pixlet");
    QApplication app(argc, argv);
    desktop::FinishDisplayCheck();
    pixlet::CellGridWindow window;
    window.show();
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) {
        window.openFile(arguments.at(1));
    }
    return QApplication::exec();
}
