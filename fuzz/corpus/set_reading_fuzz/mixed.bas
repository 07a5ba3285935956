' two
Bell:
Data &H04, &H0E, &H0E, &H0E, &H1F, &H00, &H04, &H00
4 14 14 14 31 0 4 0
/* x */ const uint8_t up[8] =
{ 0x04, 0x0E,
 0x15, 0x04, 0x04, 0x04, 0x04, 0x00 };
