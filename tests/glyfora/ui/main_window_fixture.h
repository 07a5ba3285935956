#pragma once

// The glyfora window as a user meets it, for the window tests: controls found by their names,
// the font dialog answered by the test, and every error message recorded instead of shown.

#include "ui/main_window.h"

#include "text/windows1256.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace glyfora {

inline QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

class MainWindowTest : public testing::Test {
  protected:
    MainWindowTest() {
        window.setErrorReporter([this](const QString& message) { errors << message; });
        window.setFontChooser([this](const FontSpec& dialogFont) {
            offered.push_back(dialogFont);
            return answer;
        });
    }

    template <class Control = QWidget> Control* control(const char* name) {
        auto* found = window.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* field(const char* name) { return control<QLineEdit>(name); }
    QString text(const char* name) { return field(name)->text(); }
    std::string bytes(const char* name) { return Utf16ToWindows1256(text(name).toStdU16String()).bytes; }
    QString caption(const char* name) { return control<QLabel>(name)->text(); }
    QString status() { return control<QStatusBar>("StatusBar1")->currentMessage(); }

    void accept(const FontSpec& font) {
        answer = font;
        control<QPushButton>("Button3")->click();
    }
    void go() { control<QPushButton>("Button2")->click(); }

    // Keystrokes, one change each: the ASCII ones as key events, the others as the text a key
    // of a Persian keyboard enters.
    void type(const char* name, const QString& keys) {
        QLineEdit* edit = field(name);
        for (QChar key : keys) {
            if (key.unicode() < 0x80)
                QTest::keyClick(edit, static_cast<char>(key.unicode()));
            else
                edit->insert(QString(key));
        }
    }
    void typeOver(const char* name, const QString& keys) {
        field(name)->selectAll();
        type(name, keys);
    }
    void empty(const char* name) {
        field(name)->selectAll();
        QTest::keyClick(field(name), Qt::Key_Backspace);
    }
    void paste(const char* name, const QString& text) {
        field(name)->selectAll();
        field(name)->insert(text);
    }

    // A memo's text as the bytes it stands for, taken the way a user takes it: all of it
    // selected and copied.
    std::string memoBytes(int form) {
        auto* memo = control<QPlainTextEdit>(("Memo" + std::to_string(form)).c_str());
        if (memo->document()->isEmpty())
            return {}; // nothing to copy
        memo->selectAll();
        memo->copy();
        const Windows1256Result converted =
            Utf16ToWindows1256(QApplication::clipboard()->text().toStdU16String());
        EXPECT_TRUE(converted.ok()) << "Memo" << form;
        return converted.bytes;
    }

    TForm1 window;
    QStringList errors;
    std::optional<FontSpec> answer;
    std::vector<FontSpec> offered;
};

} // namespace glyfora
