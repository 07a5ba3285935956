// Runs the window tests inside a QApplication. Listing the tests, as CTest's discovery does, needs no
// application and so no display.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests)) {
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
