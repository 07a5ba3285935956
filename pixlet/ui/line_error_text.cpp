#include "line_error_text.h"

namespace pixlet {
namespace {

QString bilingual(const QString& persian, const QString& english) {
    return persian + QLatin1Char('\n') + english;
}

} // namespace

QString loadHint() {
    return bilingual(
        QStringLiteral("هشت مقدار سطرها را اينجا بنويسيد يا بچسبانيد و Enter را بزنيد تا در جدول بنشيند"),
        QStringLiteral("Type or paste the eight row values here and press Enter to load them into the grid"));
}

QString lineErrorText(const LineError& error) {
    using Kind = LineError::Kind;
    const QString position = QString::number(error.position);
    const QString text = QString::fromStdString(error.text);
    const QString count = QString::number(error.count);
    switch (error.kind) {
    case Kind::UnclosedBrace:
        return bilingual(QStringLiteral("آکولاد «{» بسته نشده است"),
                         QStringLiteral("the “{” is not closed by a “}”"));
    case Kind::SecondBraces:
        return bilingual(QStringLiteral("خط بيش از يک جفت آکولاد دارد؛ هر بار يک کاراکتر را بچسبانيد"),
                         QStringLiteral("the line holds more than one { }: load one character at a time"));
    case Kind::MissingValue:
        return bilingual(
            QStringLiteral("مقدار %1 خالي است: دو ويرگول پشت سر هم، يا ويرگولي پيش از همه").arg(position),
            QStringLiteral("value %1 is missing: two commas in a row, or a comma first").arg(position));
    case Kind::NotANumber:
        return bilingual(QStringLiteral("مقدار %1، «%2»، عدد نيست").arg(position, text),
                         QStringLiteral("value %1, “%2”, is not a number").arg(position, text));
    case Kind::Negative:
        return bilingual(
            QStringLiteral("مقدار %1، «%2»، منفي است؛ مقدار هر سطر از 0 تا 31 است").arg(position, text),
            QStringLiteral("value %1, “%2”, is negative: a row value runs from 0 to 31").arg(position, text));
    case Kind::LeadingZero:
        return bilingual(QStringLiteral("مقدار %1، «%2»، با صفر شروع مي‌شود"
                                        " و C آن را در مبناي هشت مي‌خواند؛"
                                        " آن را بي صفر يا با 0x بنويسيد")
                             .arg(position, text),
                         QStringLiteral("value %1, “%2”, starts with 0, which C reads as octal:"
                                        " write it without the 0, or as 0x hex")
                             .arg(position, text));
    case Kind::AboveLimit:
        return bilingual(
            QStringLiteral("مقدار %1، «%2»، از 31 بيشتر است؛ هر سطر فقط پنج خانه دارد").arg(position, text),
            QStringLiteral("value %1, “%2”, is above 31: a row has only five cells").arg(position, text));
    case Kind::TooFewValues:
        if (error.count == 0) {
            return bilingual(QStringLiteral("خط هيچ مقداري ندارد؛ کاراکتر 8 سطر دارد"),
                             QStringLiteral("the line holds no values; a character has 8 rows"));
        }
        return bilingual(
            QStringLiteral("مقدارها کم است: خط %1 مقدار دارد و کاراکتر 8 سطر").arg(count),
            QStringLiteral("too few values: the line holds %1, a character has 8 rows").arg(count));
    case Kind::TooManyValues:
        return bilingual(
            QStringLiteral("مقدارها زياد است: خط %1 مقدار دارد و کاراکتر 8 سطر").arg(count),
            QStringLiteral("too many values: the line holds %1, a character has 8 rows").arg(count));
    }
    return {};
}

} // namespace pixlet
