// The entry point of every test that needs Qt's application object: the window tests and the tests
// that draw text. They run inside a QApplication, on Qt's offscreen platform unless told otherwise.
// Listing the tests, as CTest's discovery does, needs no application and so no display. Plain tests
// link GoogleTest's own main instead.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests))
        app = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
