#pragma once

#include <gtest/gtest.h>

#include <QObject>

#include "StandInServer.h"

// A call through one of the app's proxies, answered by the `server` in scope:
// CALL gives the result of a call that must not fault, OUTCOME the whole outcome.
#define CALL(proxy, op, ...) server.result((proxy).remoteObject()->destination(), (proxy).op(__VA_ARGS__))
#define OUTCOME(proxy, op, ...) server.wait((proxy).remoteObject()->destination(), (proxy).op(__VA_ARGS__))

// A fresh stand-in for each test, and the object its proxies belong to.
class StandInServerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    StandInServer server;
    QObject owner;
};
