#pragma once
// The layout file: a DOS text file, one item a line, that Save writes from the object slots and
// Load reads back onto the canvas beside what is there.
//
//   $300                                  the base identifier (CustomBaseID)
//   .iID_NAME  .hHandler  .nName           the slot's texts, each only when present
//   !1comment  !2comment
//   :  200 Button                         the object's class code and type name
//   @OFFX+12, OFFY+12, OFFX+52, OFFY+52   its rectangle in canvas coordinates
//   #300                                  its number: the base, then one more per object
//   ~                                     end of the object: Load creates it here
//
// Texts are written as they are. Load reads whole lines and keeps the first 4096 characters of
// each (of a text, its first 255); what a line does not give keeps its value from the line
// before.
#include <cstdint>

// Writes beside the file and puts the result in its place only when all of it was written:
// on any failure the old file stays as it was and a message says so.
void Save(const char* fname);
void Load(const char* fname);
// The numbers after the first four plus signs of a position line: x1, y1 + 20, x2, y2 + 20
// (screen coordinates). A plus sign without a number leaves its value as it was.
void ScanPosition(const char* line, int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2);
