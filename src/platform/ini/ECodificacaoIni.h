#pragma once
#include <stdexcept>

// Parametros.ini in an encoding the reader does not take (UTF-32, bytes that are not text, a UTF-16 file cut
// short): the message names the file and the encoding. The reader takes UTF-8 with or without its byte order
// mark, UTF-16 of either byte order with or without one, and otherwise reads the bytes as Latin-1.
class ECodificacaoIni : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
