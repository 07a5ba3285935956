#include "LiquidCrystal.h"

namespace {

// The controller's instructions, from its data sheet.
constexpr uint8_t ClearDisplay = 0x01;
constexpr uint8_t ReturnHome = 0x02;
constexpr uint8_t EntryModeIncrement = 0x06;
constexpr uint8_t DisplayOn = 0x0C;
constexpr uint8_t FunctionSet4Bit = 0x20;
constexpr uint8_t TwoLines = 0x08;
constexpr uint8_t SetCgramAddress = 0x40;
constexpr uint8_t SetDdramAddress = 0x80;

} // namespace

LiquidCrystal::LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
    : rsPin(rs), enablePin(enable), dataPins{d4, d5, d6, d7} {}

void LiquidCrystal::begin(uint8_t /*columns*/, uint8_t rows) {
    rowCount = rows;
    pinMode(rsPin, OUTPUT);
    pinMode(enablePin, OUTPUT);
    for (uint8_t pin : dataPins) {
        pinMode(pin, OUTPUT);
    }
    // Initialising by instruction, as the data sheet gives it for the 4-bit interface: after the
    // power-on wait, "8-bit" three times, then "4-bit" as a single nibble.
    delay(50);
    digitalWrite(rsPin, LOW);
    digitalWrite(enablePin, LOW);
    writeNibble(0x03);
    delayMicroseconds(4500);
    writeNibble(0x03);
    delayMicroseconds(150);
    writeNibble(0x03);
    delayMicroseconds(150);
    writeNibble(0x02);
    command(FunctionSet4Bit | (rows > 1 ? TwoLines : 0));
    command(DisplayOn);
    clear();
    command(EntryModeIncrement);
}

void LiquidCrystal::clear() {
    command(ClearDisplay);
    delayMicroseconds(2000);
}

void LiquidCrystal::home() {
    command(ReturnHome);
    delayMicroseconds(2000);
}

void LiquidCrystal::setCursor(uint8_t column, uint8_t row) {
    const uint8_t rowStart[] = {0x00, 0x40, 0x14, 0x54};
    if (row >= rowCount || row >= sizeof rowStart) {
        row = rowCount - 1;
    }
    command(SetDdramAddress | (rowStart[row] + column));
}

void LiquidCrystal::createChar(uint8_t location, uint8_t charmap[]) {
    command(SetCgramAddress | ((location & 0x7) << 3));
    for (int row = 0; row < 8; ++row) {
        write(charmap[row]);
    }
}

size_t LiquidCrystal::write(uint8_t value) {
    send(value, true);
    return 1;
}

void LiquidCrystal::command(uint8_t value) {
    send(value, false);
}

void LiquidCrystal::send(uint8_t value, bool data) {
    digitalWrite(rsPin, data ? HIGH : LOW);
    writeNibble(value >> 4);
    writeNibble(value & 0x0F);
}

// The four data lines set, then a pulse on E: the controller takes the nibble as E falls.
void LiquidCrystal::writeNibble(uint8_t nibble) {
    for (uint8_t bit = 0; bit < 4; ++bit) {
        digitalWrite(dataPins[bit], (nibble >> bit & 1) != 0 ? HIGH : LOW);
    }
    digitalWrite(enablePin, LOW);
    delayMicroseconds(1);
    digitalWrite(enablePin, HIGH);
    delayMicroseconds(1);
    digitalWrite(enablePin, LOW);
    delayMicroseconds(100); // an instruction takes 37 us
}
