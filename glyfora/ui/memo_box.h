#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace glyfora {

// A memo whose copied text keeps the data text's CR LF line ends: firmware tools read the
// pasted lines as the tool wrote them.
class MemoBox final : public QPlainTextEdit {
    Q_OBJECT

  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace glyfora
