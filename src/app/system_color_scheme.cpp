// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/system_color_scheme.hpp"

#include <cstdlib>
#include <dbus/dbus.h>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
constexpr const char* settings_interface = "org.freedesktop.portal.Settings";
constexpr const char* appearance_namespace = "org.freedesktop.appearance";
constexpr const char* color_scheme_key = "color-scheme";
// A running portal answers at once; one that the bus has to start first gets this long.
constexpr int reply_timeout_ms = 1000;

struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
struct MessageReleaser {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
using Message = std::unique_ptr<DBusMessage, MessageReleaser>;

// The uint32 inside the reply, unwrapping the variants around it: ReadOne gives one,
// the older Read two.
std::optional<unsigned> reply_value(DBusMessage* reply) {
    DBusMessageIter iter;
    if (!dbus_message_iter_init(reply, &iter)) {
        return std::nullopt;
    }
    for (int depth = 0; depth < 3; ++depth) {
        const int type = dbus_message_iter_get_arg_type(&iter);
        if (type == DBUS_TYPE_UINT32) {
            dbus_uint32_t value = 0;
            dbus_message_iter_get_basic(&iter, &value);
            return value;
        }
        if (type != DBUS_TYPE_VARIANT) {
            return std::nullopt;
        }
        DBusMessageIter inner;
        dbus_message_iter_recurse(&iter, &inner);
        iter = inner;
    }
    return std::nullopt;
}

std::optional<unsigned> ask_portal(DBusConnection* connection, const char* method) {
    Message call(
        dbus_message_new_method_call(portal_name, portal_path, settings_interface, method));
    if (!call) {
        return std::nullopt;
    }
    const char* name_space = appearance_namespace;
    const char* key = color_scheme_key;
    if (!dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &name_space, DBUS_TYPE_STRING, &key,
                                  DBUS_TYPE_INVALID)) {
        return std::nullopt;
    }
    DBusError error;
    dbus_error_init(&error);
    Message reply(dbus_connection_send_with_reply_and_block(connection, call.get(),
                                                            reply_timeout_ms, &error));
    dbus_error_free(&error);
    if (!reply) {
        return std::nullopt;
    }
    return reply_value(reply.get());
}

// Whether a session bus is there to be reached. Without one libdbus would try to launch a
// bus of its own, which a game has no business doing.
bool session_bus_known() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return true;
    }
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    return runtime_dir && *runtime_dir &&
           std::filesystem::exists(std::filesystem::path(runtime_dir) / "bus", ignored);
}

} // namespace

SystemColorScheme color_scheme_from_portal_value(unsigned value) {
    switch (value) {
    case 1:
        return SystemColorScheme::PREFER_DARK;
    case 2:
        return SystemColorScheme::PREFER_LIGHT;
    default:
        return SystemColorScheme::NO_PREFERENCE;
    }
}

SystemColorScheme read_system_color_scheme() {
    if (!session_bus_known()) {
        return SystemColorScheme::NO_PREFERENCE;
    }
    DBusError error;
    dbus_error_init(&error);
    // A private connection, closed again at once: nothing else in the game uses the bus.
    Connection connection(dbus_bus_get_private(DBUS_BUS_SESSION, &error));
    dbus_error_free(&error);
    if (!connection) {
        return SystemColorScheme::NO_PREFERENCE;
    }
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    std::optional<unsigned> value = ask_portal(connection.get(), "ReadOne");
    if (!value) {
        value = ask_portal(connection.get(), "Read");
    }
    return value ? color_scheme_from_portal_value(*value) : SystemColorScheme::NO_PREFERENCE;
}
