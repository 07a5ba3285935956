// A stand-in for Arduino's LiquidCrystal library, which is no Debian package: the same class, the
// calls the custom characters' code makes, with the behaviour the library documents, written from
// the HD44780's data sheet. It drives the controller in its 4-bit mode with R/W tied low, as the
// library's usual wiring does, and waits the data sheet's times instead of reading the busy flag.
// Like the library, createChar leaves the controller addressing the character memory: the next
// write goes there until a cursor command (setCursor, home, clear) points it at the display again.
#pragma once

#include <Arduino.h>
#include <Print.h>

class LiquidCrystal : public Print {
  public:
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);

    void begin(uint8_t columns, uint8_t rows);
    void clear();
    void home();
    void setCursor(uint8_t column, uint8_t row);
    // Character `location` (0-7) takes the eight row bytes of `charmap`, top row first.
    void createChar(uint8_t location, uint8_t charmap[]);

    size_t write(uint8_t value) override;
    using Print::write;

  private:
    void command(uint8_t value);
    void send(uint8_t value, bool data);
    void writeNibble(uint8_t nibble);

    uint8_t rsPin;
    uint8_t enablePin;
    uint8_t dataPins[4];
    uint8_t rowCount = 1;
};
