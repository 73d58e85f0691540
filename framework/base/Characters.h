#pragma once
// Character folding of the keyboard module: only 'A' to 'Z' fold, by adding 32. Nothing else changes.

// When *c is 'A'..'Z', adds 32 to it in place and returns true; otherwise leaves it and returns false.
bool CharToLowerInPlace(char* c);
// Folds copies of both characters as CharToLowerInPlace does; true when they are then equal.
bool CharsEqualNoCase(char a, char b);
