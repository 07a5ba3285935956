// An HD44780 character LCD on the pins of an ATmega328P running in simavr, wired as Arduino's
// LiquidCrystal is usually wired on the Uno: RS on pin 12 (PB4), E on pin 11 (PB3), D4-D7 on pins 5,
// 4, 3, 2 (PD5, PD4, PD3, PD2), R/W tied low. The model follows the controller's data sheet: it starts
// in the 8-bit interface, takes a nibble on each falling edge of E, switches to the 4-bit interface
// on "function set" with DL clear, and keeps its character memory (CGRAM, 64 bytes) and display
// memory (DDRAM) with one address counter that a "set CGRAM address" points at the first and a "set
// DDRAM address", "return home" or "clear" at the second.
//
//   hd44780_model FIRMWARE.elf [MILLISECONDS]
//
// runs the program for that long (500 ms unless given) and prints the eight characters' rows and
// the two lines of the display, in hexadecimal:
//   cgram 0: 04 0E 0E 0E 1F 00 04 00
//   line 1: 00 01 02 03 04 05 06 07 20 20 20 20 20 20 20 20
#include <avr_ioport.h>
#include <sim_avr.h>
#include <sim_elf.h>

#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct lcd {
    bool rs, enable;
    bool data[4]; // D4-D7
    bool eightBit;
    bool secondNibble;
    uint8_t highNibble;
    bool addressingCgram;
    uint8_t cgramAddress, ddramAddress;
    bool increment;
    uint8_t cgram[64];
    uint8_t ddram[128];
};

static uint8_t nextDdram(uint8_t address, bool increment) {
    // With two lines the display memory is 0x00-0x27 and 0x40-0x67.
    if (increment) {
        return address == 0x27 ? 0x40 : address == 0x67 ? 0x00 : (uint8_t)(address + 1);
    }
    return address == 0x00 ? 0x67 : address == 0x40 ? 0x27 : (uint8_t)(address - 1);
}

static void instruction(struct lcd* lcd, uint8_t value) {
    if (value & 0x80) {
        lcd->addressingCgram = false;
        lcd->ddramAddress = value & 0x7F;
    } else if (value & 0x40) {
        lcd->addressingCgram = true;
        lcd->cgramAddress = value & 0x3F;
    } else if (value & 0x20) {
        lcd->eightBit = (value & 0x10) != 0;
    } else if (value & 0x04 && !(value & 0x18)) {
        lcd->increment = (value & 0x02) != 0;
    } else if (value == 0x01) {
        memset(lcd->ddram, 0x20, sizeof lcd->ddram);
        lcd->addressingCgram = false;
        lcd->ddramAddress = 0;
        lcd->increment = true;
    } else if ((value & 0xFE) == 0x02) {
        lcd->addressingCgram = false;
        lcd->ddramAddress = 0;
    }
    // display control (0x08) and cursor or display shift (0x10) do not change the memories
}

static void data(struct lcd* lcd, uint8_t value) {
    if (lcd->addressingCgram) {
        lcd->cgram[lcd->cgramAddress] = value;
        lcd->cgramAddress = (uint8_t)((lcd->cgramAddress + (lcd->increment ? 1 : 63)) & 0x3F);
    } else {
        lcd->ddram[lcd->ddramAddress] = value;
        lcd->ddramAddress = nextDdram(lcd->ddramAddress, lcd->increment);
    }
}

static void take(struct lcd* lcd, uint8_t value) {
    if (lcd->rs) {
        data(lcd, value);
    } else {
        instruction(lcd, value);
    }
}

// E fell: the controller takes what D4-D7 hold (and D0-D3, unwired, read 0 in the 8-bit interface).
static void latch(struct lcd* lcd) {
    uint8_t nibble = 0;
    for (int bit = 0; bit < 4; ++bit) {
        nibble |= (uint8_t)(lcd->data[bit] << bit);
    }
    if (lcd->eightBit) {
        lcd->secondNibble = false;
        take(lcd, (uint8_t)(nibble << 4));
        return;
    }
    if (!lcd->secondNibble) {
        lcd->highNibble = nibble;
        lcd->secondNibble = true;
        return;
    }
    lcd->secondNibble = false;
    take(lcd, (uint8_t)(lcd->highNibble << 4 | nibble));
}

static struct lcd model;

static void onRs(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq;
    (void)param;
    model.rs = value != 0;
}

static void onEnable(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq;
    (void)param;
    const bool high = value != 0;
    if (model.enable && !high) {
        latch(&model);
    }
    model.enable = high;
}

static void onData(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq;
    model.data[(intptr_t)param] = value != 0;
}

static void printBytes(const char* label, const uint8_t* bytes, int count) {
    printf("%s:", label);
    for (int i = 0; i < count; ++i) {
        printf(" %02X", bytes[i]);
    }
    printf("\n");
}

int main(int argc, char* argv[]) {
    if (argc < 2) {
        fprintf(stderr, "usage: hd44780_model FIRMWARE.elf [MILLISECONDS]\n");
        return 2;
    }
    const long milliseconds = argc > 2 ? atol(argv[2]) : 500;
    elf_firmware_t firmware;
    memset(&firmware, 0, sizeof firmware);
    if (elf_read_firmware(argv[1], &firmware) != 0) {
        fprintf(stderr, "hd44780_model: cannot read %s\n", argv[1]);
        return 1;
    }
    avr_t* avr = avr_make_mcu_by_name("atmega328p");
    if (avr == NULL) {
        fprintf(stderr, "hd44780_model: simavr has no atmega328p\n");
        return 1;
    }
    avr_init(avr);
    avr_load_firmware(avr, &firmware);
    avr->frequency = 16000000;
    avr->log = LOG_NONE;

    model.eightBit = true;
    model.increment = true;
    memset(model.ddram, 0x20, sizeof model.ddram);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), 4), onRs, NULL);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), 3), onEnable, NULL);
    const int dataBits[4] = {5, 4, 3, 2}; // D4 ... D7 on PD5 ... PD2
    for (intptr_t line = 0; line < 4; ++line) {
        avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('D'), dataBits[line]), onData,
                                (void*)line);
    }

    const avr_cycle_count_t end = (avr_cycle_count_t)milliseconds * 16000;
    while (avr->cycle < end) {
        const int state = avr_run(avr);
        if (state == cpu_Done || state == cpu_Crashed) {
            fprintf(stderr, "hd44780_model: the program stopped (%s)\n",
                    state == cpu_Done ? "done" : "crashed");
            return 1;
        }
    }
    for (int character = 0; character < 8; ++character) {
        char label[16];
        snprintf(label, sizeof label, "cgram %d", character);
        printBytes(label, model.cgram + 8 * character, 8);
    }
    printBytes("line 1", model.ddram, 16);
    printBytes("line 2", model.ddram + 0x40, 16);
    return 0;
}
