#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace glyfora {

// A memo whose copied text is the data text it shows, byte for byte: its CR LF line ends, which
// firmware tools read as the tool wrote them, and the letter whatever its code.
//
// Tab and Shift+Tab move the focus on, as in the window's fields, and never type into the text.
// A memo holds a data text of a few kilobytes: what is pasted, dropped or typed beyond
// kMemoCharacterLimit characters in all is cut off, inserted at once, and told by textCut.
class MemoBox final : public QPlainTextEdit {
    Q_OBJECT

  public:
    // Well above the longest data text, that of a 100 × 100 form (about 5,300 characters).
    static constexpr qsizetype kMemoCharacterLimit = 16384;

    explicit MemoBox(const QString& text, QWidget* parent = nullptr);

  signals:
    // Some of an insertion was left out: it held `given` characters, `kept` were inserted.
    void textCut(qsizetype given, qsizetype kept);

  protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // How many characters of an insertion fit, the selection it replaces taken out.
    qsizetype room() const;
};

} // namespace glyfora
