// Listens on 127.0.0.1:PORT and never answers. The listen queue holds one connection and is filled
// by this program itself, so the kernel drops the SYN of every further attempt: a client sees the
// same as with a server behind a packet filter that drops, without needing any filter rights.
// Ends by itself after at most SECONDS (default 600), so a forgotten one never lingers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench-funkloch PORT [SEKUNDEN]\n");
        return 64;
    }
    const int port = std::atoi(argv[1]);
    const int sekunden = argc > 2 ? std::atoi(argv[2]) : 600;
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(uint16_t(port));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    const int lauscher = socket(AF_INET, SOCK_STREAM, 0);
    const int ja = 1;
    setsockopt(lauscher, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    if (lauscher < 0 || bind(lauscher, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0
        || listen(lauscher, 0) != 0) {
        std::perror("bench-funkloch");
        return 1;
    }
    // Fills the queue (never accepted): from now on SYNs to this port are dropped.
    const int fueller = socket(AF_INET, SOCK_STREAM, 0);
    if (fueller < 0 || connect(fueller, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        std::perror("bench-funkloch");
        return 1;
    }
    std::printf("bereit\n");
    std::fflush(stdout);
    sleep(unsigned(sekunden));
    return 0;
}
