#include "display_check.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    desktop::StartDisplayCheck("glyfora");
    QApplication app(argc, argv);
    desktop::FinishDisplayCheck();
    glyfora::TForm1 Form1;
    Form1.show();
    return app.exec();
}
