/*
 * Seed for the set reader: one commented drawing and a createChar call.
 */
#pragma once
#include <Arduino.h>
// 0: bell
byte bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000 };
void f() { lcd.createChar(0, bell); }
