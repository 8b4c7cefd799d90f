#pragma once
#include <QString>

// The workstation's IPv4 address on its first network interface that is up and not the loopback; "127.0.0.1"
// when there is none.
QString ipEstacao();
