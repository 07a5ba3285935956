/* What the timing programs run on an ATmega328P in simavr share: the serial port they print
 * their figures on, Timer1 counting every clock cycle, and the end of the simulation. Included by
 * one file of each program. */
#ifndef CHIP_CLOCK_H
#define CHIP_CLOCK_H

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

static inline void serial_start(void) {
    UBRR0H = 0;
    UBRR0L = 1; /* 1 Mbaud at 16 MHz with the doubled speed */
    UCSR0A = 1 << U2X0;
    UCSR0B = 1 << TXEN0;
    UCSR0C = 3 << UCSZ00;
}

static inline void put(char c) {
    while (!(UCSR0A & (1 << UDRE0))) {
    }
    UDR0 = (unsigned char)c;
}

static inline void put_text(const char* s) {
    while (*s)
        put(*s++);
}

static inline void put_number(unsigned long n) {
    char digits[12];
    int i = 0;
    do {
        digits[i++] = (char)('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (i > 0)
        put(digits[--i]);
}

static volatile unsigned overflows;
ISR(TIMER1_OVF_vect) {
    ++overflows;
}

static inline void start_clock(void) {
    overflows = 0;
    TCCR1A = 0;
    TCNT1 = 0;
    TIFR1 = 1 << TOV1;
    TIMSK1 = 1 << TOIE1;
    sei();
    TCCR1B = 1 << CS10; /* count every clock */
}

/* The cycles since start_clock(). */
static inline unsigned long stop_clock(void) {
    unsigned count;
    cli();
    count = TCNT1;
    if ((TIFR1 & (1 << TOV1)) && count < 0x8000u)
        ++overflows; /* an overflow not yet counted */
    TCCR1B = 0;
    return (unsigned long)overflows << 16 | count;
}

/* Waits for the last byte to leave, then sleeps with interrupts off: simavr ends there. */
static inline void end_simulation(void) {
    while (!(UCSR0A & (1 << TXC0))) {
    }
    sleep_mode();
}

#endif
