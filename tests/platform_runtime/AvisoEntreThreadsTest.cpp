// Notices between threads: each one is taken once, none is lost when it comes before the wait, and a wait with a
// limit ends without one.
#include "platform/runtime/AvisoEntreThreads.h"

#include <thread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AvisoEntreThreads, CadaAvisoETomadoUmaVez)
{
    AvisoEntreThreads aviso;
    EXPECT_FALSE(aviso.esperar(10ms));
    aviso.avisar();
    aviso.avisar();   // before any wait: kept
    EXPECT_TRUE(aviso.esperar(0ms));
    aviso.esperar();
    EXPECT_FALSE(aviso.esperar(10ms));

    // From another thread, to a wait already under way, and back.
    AvisoEntreThreads volta;
    std::thread outra([&] {
        aviso.esperar();
        volta.avisar();
    });
    std::this_thread::sleep_for(20ms);
    aviso.avisar();
    EXPECT_TRUE(volta.esperar(60s));
    outra.join();
}
