// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/system_color_scheme.hpp"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// A session bus of the test's own, from the system's dbus-daemon.
class PrivateBus {
public:
    // Reads the daemon's first two lines, the address and then the process number, which both
    // options send to descriptor 1. Each fgets waits for its line or the end of the output. If the
    // daemon cannot be run, the address stays empty and pid stays 0, and the portal test skips
    // itself.
    PrivateBus() {
        pipe = popen("dbus-daemon --session --nofork --print-address=1 --print-pid=1 2>/dev/null",
                     "r");
        char line[512] = {};
        if (pipe && std::fgets(line, sizeof line, pipe)) {
            address = line;
            // fgets keeps the newline, which must not become part of the address.
            address.erase(address.find_last_not_of("\n") + 1);
        }
        if (pipe && std::fgets(line, sizeof line, pipe)) {
            pid = std::atoi(line);
        }
    }
    ~PrivateBus() {
        // The daemon runs in the foreground until it is told to stop, and pclose waits for it to
        // end, so the signal has to come first. A pid of 0 must not reach kill, which would then
        // signal the test's own process group.
        if (pid > 0) {
            kill(pid, SIGTERM);
        }
        if (pipe) {
            pclose(pipe);
        }
    }
    std::string address;

private:
    FILE* pipe = nullptr;
    int pid = 0;
};

// The settings portal as far as the colour scheme goes: answers ReadOne with the value in
// one variant, or, as older portals do, only Read, with the value in two.
class FakePortal {
public:
    // Takes the portal's name before the thread starts, so a reader that runs after the
    // constructor finds its owner. From then on the connection belongs to the thread until the
    // destructor has joined it.
    FakePortal(const std::string& address, dbus_uint32_t value, bool read_one)
        : value(value), read_one(read_one) {
        DBusError error;
        dbus_error_init(&error);
        // A private connection is shared with no other user of libdbus in this process, so the
        // destructor may close it.
        connection = dbus_connection_open_private(address.c_str(), &error);
        if (connection && dbus_bus_register(connection, &error)) {
            dbus_bus_request_name(connection, "org.freedesktop.portal.Desktop",
                                  DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        }
        dbus_error_free(&error);
        server = std::thread([this] { serve(); });
    }
    ~FakePortal() {
        // The order matters: the flag ends the loop, the join waits for the thread to leave it,
        // and only then can the connection be closed and released.
        stop = true;
        server.join();
        if (connection) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
    }

private:
    void serve() {
        // Waits at most 20 ms for traffic, so that the stop flag is seen soon even when no message
        // comes.
        while (connection && !stop && dbus_connection_read_write(connection, 20)) {
            while (DBusMessage* call = dbus_connection_pop_message(connection)) {
                answer(call);
                dbus_message_unref(call);
            }
        }
    }
    void answer(DBusMessage* call) {
        // The bus sends signals of its own to this connection, such as the one for a name
        // acquired; they expect no reply.
        if (dbus_message_get_type(call) != DBUS_MESSAGE_TYPE_METHOD_CALL) {
            return;
        }
        const std::string member = dbus_message_get_member(call);
        // The other form's method is refused with an error rather than left unanswered, so the
        // caller need not wait for a timeout before it tries the next one.
        if (member != (read_one ? "ReadOne" : "Read")) {
            DBusMessage* refusal =
                dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "no such method");
            dbus_connection_send(connection, refusal, nullptr);
            dbus_message_unref(refusal);
            return;
        }
        DBusMessage* reply = dbus_message_new_method_return(call);
        DBusMessageIter iter;
        DBusMessageIter outer;
        DBusMessageIter inner;
        dbus_message_iter_init_append(reply, &iter);
        if (read_one) {
            dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "u", &outer);
            dbus_message_iter_append_basic(&outer, DBUS_TYPE_UINT32, &value);
            dbus_message_iter_close_container(&iter, &outer);
        } else {
            dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "v", &outer);
            // The value goes into a second variant inside the first, and the inner one must be
            // closed before the outer.
            dbus_message_iter_open_container(&outer, DBUS_TYPE_VARIANT, "u", &inner);
            dbus_message_iter_append_basic(&inner, DBUS_TYPE_UINT32, &value);
            dbus_message_iter_close_container(&outer, &inner);
            dbus_message_iter_close_container(&iter, &outer);
        }
        dbus_connection_send(connection, reply, nullptr);
        dbus_message_unref(reply);
        // Sending only queues the message; the flush writes it out now.
        dbus_connection_flush(connection);
    }

    DBusConnection* connection = nullptr;
    dbus_uint32_t value;
    bool read_one;
    // Set by the thread that destroys the portal and read by the serving thread.
    std::atomic<bool> stop = false;
    std::thread server;
};

// Points the session bus variable at another address for as long as the object lives, then puts
// the old value back. The flag had tells a variable that was empty, which is restored, from one
// that was not set, which is removed again.
struct BusAddress {
    explicit BusAddress(const std::string& address) {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            // Copied, because the setenv below may invalidate the pointer from getenv.
            saved = old;
            had = true;
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~BusAddress() {
        if (had) {
            setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }
    std::string saved;
    bool had = false;
};

} // namespace

TEST(SystemColorScheme, ReadsThePortalsPreferenceInEitherReplyForm) {
    PrivateBus bus;
    if (bus.address.empty()) {
        GTEST_SKIP() << "no dbus-daemon to run a session bus";
    }
    // Declared after the bus and so destroyed before it: the variable is restored while the daemon
    // still runs.
    const BusAddress pointed(bus.address);
    EXPECT_EQ(read_system_color_scheme(), SystemColorScheme::NO_PREFERENCE) << "no portal";
    const struct {
        dbus_uint32_t value;
        bool read_one;
        SystemColorScheme expected;
    } cases[] = {
        {1, true, SystemColorScheme::PREFER_DARK},    {2, true, SystemColorScheme::PREFER_LIGHT},
        {0, true, SystemColorScheme::NO_PREFERENCE},  {1, false, SystemColorScheme::PREFER_DARK},
        {7, false, SystemColorScheme::NO_PREFERENCE},
    };
    for (const auto& c : cases) {
        // Lives for one turn of the loop; its end closes the connection and so gives up the name
        // that the next portal asks for.
        const FakePortal portal(bus.address, c.value, c.read_one);
        EXPECT_EQ(read_system_color_scheme(), c.expected)
            << c.value << (c.read_one ? " from ReadOne" : " from Read");
    }
}

TEST(SystemColorScheme, NoBusKeepsNoPreference) {
    const BusAddress pointed("unix:path=/nonexistent/tavlo-test-bus");
    EXPECT_EQ(read_system_color_scheme(), SystemColorScheme::NO_PREFERENCE);
}
