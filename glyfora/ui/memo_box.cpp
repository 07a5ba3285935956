#include "memo_box.h"

#include "field_text.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace glyfora {

QMimeData* MemoBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    // The raw text: the plain text would turn a letter's no-break space into a blank.
    data->setText(CopiedMemoText(textCursor().selection().toRawText()));
    return data;
}

} // namespace glyfora
