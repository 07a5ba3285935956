#include "memo_box.h"

#include "field_text.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <algorithm>

namespace glyfora {

MemoBox::MemoBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {
    setTabChangesFocus(true);
}

QMimeData* MemoBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    // The raw text: the plain text would turn a letter's no-break space into a blank.
    data->setText(CopiedMemoText(textCursor().selection().toRawText()));
    return data;
}

qsizetype MemoBox::room() const {
    const QTextCursor cursor = textCursor();
    // The document counts one paragraph separator more than its text holds.
    const qsizetype held =
        document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    return std::max<qsizetype>(0, kMemoCharacterLimit - held);
}

void MemoBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return QPlainTextEdit::insertFromMimeData(source);
    const QString text = source->text();
    const qsizetype kept = std::min(room(), text.size());
    // One insertion, laid out once: the text goes in whole, not piece by piece.
    textCursor().insertText(text.left(kept));
    ensureCursorVisible();
    if (kept < text.size())
        emit textCut(text.size(), kept);
}

void MemoBox::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty() && event->text().front().isPrint() && room() < event->text().size()) {
        event->accept();
        emit textCut(event->text().size(), 0);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace glyfora
