#pragma once

#include "character_set.h"
#include "line_reading.h"

#include <QStringView>

#include <variant>

// Reading a whole set of characters from the text of a file: a header pixlet saved, or one written
// by hand in any notation that a pasted line may use.
namespace pixlet {

// What keeps a text from giving a set.
struct SetError {
    enum class Kind {
        NoDeclarations,      // nothing in the text declares a character
        TooManyDeclarations, // more than the eight slots
        BadDeclaration,      // a declaration whose values do not give a character
    };

    Kind kind;
    int declaration = 0; // for BadDeclaration: which one, counted from 1
    int line = 0;        // and on which line of the text it starts, counted from 1
    LineError error{LineError::Kind::TooFewValues};
    int count = 0; // for TooManyDeclarations: how many the text holds

    bool operator==(const SetError&) const = default;
};

using SetReading = std::variant<CharacterSet, SetError>;

// The characters a text declares, in order, into slots 0, 1, ... with their names; the slots after
// the last are left clear and unnamed. Comments (// and /* */ of C, ' and REM of BASIC) are passed
// over. A declaration is
// - a group in braces with an "=" or nothing before it (since the last ";" or "}"), as in
//   "byte bell[8] = { ... };", named by the identifier before its "["; other groups in braces, such
//   as the body of a function, are passed over;
// - a line outside braces that starts with "data", named by a label line such as "bell:" above it;
// - any other line outside braces whose row values read, such as "4 14 14 14 31 0 4 0".
// Every other line (#include, createChar calls, typedefs) is passed over. A name char0 ... char7
// that matches the slot it lands in, or char?, leaves the slot unnamed.
// When `format` is given it receives the format the first declaration is written in.
SetReading readCharacterSet(QStringView text, CodeFormat* format = nullptr);

// The format a declaration is written in: BASIC for a data line, the line's own for one with "flash",
// Arduino for one with "byte" or values such as B00100, C for any other.
CodeFormat writtenFormat(QStringView declaration);

} // namespace pixlet
