#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace glyfora {

// A memo whose copied text is the data text it shows, byte for byte: its CR LF line ends, which
// firmware tools read as the tool wrote them, and the letter whatever its code.
class MemoBox final : public QPlainTextEdit {
    Q_OBJECT

  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace glyfora
