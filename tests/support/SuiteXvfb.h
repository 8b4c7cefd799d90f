#pragma once
#include "support/XvfbPrivado.h"

#include <gtest/gtest.h>

#include <cerrno>   // program_invocation_short_name

// The fixture `Base` on a private X server of the suite's own: started before the suite's first test, with the
// test program's application on it, and gone after its last. A test's set-up fails at once when it did not answer.
template <typename Base>
class SuiteXvfb : public Base
{
protected:
    static void SetUpTestSuite()
    {
        xvfb = new XvfbPrivado;
        pronto = xvfb->iniciar(program_invocation_short_name);
    }

    static void TearDownTestSuite()
    {
        delete xvfb;
        xvfb = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(pronto) << "Xvfb não respondeu";
        Base::SetUp();
    }

    static inline XvfbPrivado* xvfb = nullptr;
    static inline bool pronto = false;
};
