#include "memo_box.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace glyfora {

QMimeData* MemoBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(textCursor().selection().toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    return data;
}

} // namespace glyfora
