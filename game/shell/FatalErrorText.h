#pragma once
// The text the program shows for a failure that ends it: "Out of Memory" for exNilPtr, "File Not Found: '%s'" or
// "File Error: '%s' (%d)" for exFileError (with the name of the file whose error was raised last), "Unknown Error"
// for anything else; followed by the exception's code name in parentheses. For exTrue, the framework alert's texts 0
// and 1, when prepared, come first, each on a line of its own.
#include <string>

class zException;

std::string FatalErrorText(const zException& exception);
