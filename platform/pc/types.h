#pragma once
// The integer types of the DOS programs. BOOL is the 16-bit truth value of the toolkit, BBOOL
// and BYTE the 8-bit ones; far pointers are plain pointers here.
#include <cstdint>

using BOOL = int16_t;
using BBOOL = uint8_t;
using BYTE = uint8_t;
using WORD = uint16_t;
