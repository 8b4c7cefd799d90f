#pragma once
#include <QString>
#include <firebird/Interface.h>
#include <initializer_list>

// Thin helpers over the Firebird client's interfaces, shared by the data layer's own files.

Firebird::IMaster* fbMaster();   // the first call prepares the embedded engine's environment
Firebird::IUtil* fbUtil();

// From now on SIGINT and SIGTERM belong to the program: the client's own handler for them (installed by its first
// calls, whenever they come, and chained to the one it finds) no longer shuts the engine down from a thread of its
// own, which raced the program's orderly exit and crashed it while the engine was being unloaded. For good: that
// thread may come to ask only after the program's handlers are gone, as it ends.
void fbLeaveSignalsToProgram();

// One status for a sequence of calls; a failing call throws Firebird::FbException.
class FbStatus
{
public:
    FbStatus();
    ~FbStatus();
    FbStatus(const FbStatus&) = delete;
    FbStatus& operator=(const FbStatus&) = delete;
    Firebird::ThrowStatusWrapper* get() { return &m_wrapper; }

private:
    Firebird::IStatus* m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Owns one reference to a Firebird interface (or a disposable builder). Calls that release the interface themselves when they succeed
// (commit, rollback, close, free, detach) are followed by forget().
template <class T>
class FbRef
{
public:
    explicit FbRef(T* p = nullptr) : m_p(p) {}
    ~FbRef() { reset(); }
    FbRef(const FbRef&) = delete;
    FbRef& operator=(const FbRef&) = delete;
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset(T* p = nullptr)
    {
        if (m_p) {
            if constexpr (requires { m_p->release(); })
                m_p->release();
            else
                m_p->dispose();   // builders are disposable, not reference counted
        }
        m_p = p;
    }
    void forget() { m_p = nullptr; }

private:
    T* m_p;
};

// The engine's messages, one per line, as the client formats them.
QString fbErrorText(Firebird::IStatus* status);
// True when any error code of the status is one of `codes`.
bool fbHasError(Firebird::IStatus* status, std::initializer_list<ISC_STATUS> codes);
