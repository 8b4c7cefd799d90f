/*
 * Finds the workstation's IPv4 address with getifaddrs. It walks the list in the system's order
 * and takes the first IPv4 entry that is up and not loopback.
 */
#include "features/redmine/EnderecoEstacao.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

QString ipEstacao()
{
    QString endereco = QStringLiteral("127.0.0.1");
    ifaddrs* lista = nullptr;
    // When the list cannot be read, the loopback default is returned and there is nothing to free.
    if (getifaddrs(&lista) != 0)
        return endereco;
    for (const ifaddrs* i = lista; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)
            || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        char texto[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, texto, sizeof texto);
        endereco = QString::fromLatin1(texto);
        break;
    }
    freeifaddrs(lista);
    return endereco;
}
