#pragma once

#include "character_code.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <variant>

// Reading a line of eight row values, pasted from firmware or typed, back into a character.
namespace pixlet {

// What keeps a line from giving a character; the first problem from the left is the one reported.
struct LineError {
    enum class Kind {
        UnclosedBrace, // a "{" with no "}" after it
        SecondBraces,  // a second "{" after the "}": more than one character
        MissingValue,  // nothing before the first comma, or between two commas
        NotANumber,
        Negative,
        LeadingZero, // a decimal such as 010 that C reads as octal and other languages as decimal
        AboveLimit,  // above 31, more than a row of five cells holds
        TooFewValues,
        TooManyValues,
    };

    Kind kind;
    int position = 0;  // which value, counted from 1, for the kinds about one value
    QString text = {}; // that value as the line writes it
    int count = 0;     // for TooFewValues and TooManyValues: how many values the line holds

    bool operator==(const LineError&) const = default;
};

using LineReading = std::variant<RowValues, LineError>;

// The eight row values of a line, top row first, or why it holds none.
//
// The values are taken from between "{" and "}" when the line has a "{" (what follows the "}", such
// as a ";" or a comment, is left alone, unless it opens another "{"); otherwise from after the
// first "=", or from the whole line without a "data " in front (a BASIC data statement); a ";" at
// the end is dropped. Values are separated by commas, blanks or both, and one comma may follow the
// last. Each is decimal, 0x1F or &H1F hexadecimal, or B10001, 0b10001 or &B10001 binary, any letter
// in either case. Persian and Arabic digits read as digits, the Arabic comma as a comma, and
// no-break spaces and direction marks as blanks.
LineReading readRowValues(QStringView line);

// The name a line gives its array: the C identifier just before the first "[", as in
// "byte bell[8] = ...". An empty string for the unnamed char?, and nothing when the line names no
// array (no "[", or no identifier before it).
std::optional<std::string> declaredName(QStringView line);

// Whether a name can stand as the name of a C array: letters, digits and "_" of ASCII, not
// starting with a digit.
bool isIdentifier(std::string_view name);

// Whether a name cannot stand as the name of an array in a saved set although it is an identifier: a
// keyword of C or C++ (`for`, `auto`, `class`, `_Bool`, ...), a name the languages reserve (a leading
// "_", a "__" anywhere), or one that the code around the arrays defines (`byte`, `uint8_t`, Arduino's
// binary constants such as `B101`, `lcd`, `createCustomCharacters`).
bool isReservedName(std::string_view name);

// The text a line writes as its array's name, checked or not: what stands just before the first
// "[", back to the blank before it ("my-bell" in "byte my-bell[8]"). Empty when the line has no "[".
QString writtenArrayName(QStringView line);

} // namespace pixlet
