#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <optional>

// Telnet framing for a serial line behind a network server: IAC escaping both ways, option
// negotiation, and the COM-PORT-OPTION (RFC 2217) commands of a client. Pure bytes in and out,
// with nothing kept that grows with what the peer sends beyond a subnegotiation's bound.
namespace Telnet {
constexpr quint8 Iac = 255;
constexpr quint8 Dont = 254;
constexpr quint8 Do = 253;
constexpr quint8 Wont = 252;
constexpr quint8 Will = 251;
constexpr quint8 Sb = 250;
constexpr quint8 Se = 240;

constexpr quint8 Binary = 0;
constexpr quint8 SuppressGoAhead = 3;
constexpr quint8 ComPort = 44;

// COM-PORT-OPTION commands of the client; the server answers each with the code plus 100.
constexpr quint8 SetBaudRate = 1;
constexpr quint8 SetDataSize = 2;
constexpr quint8 SetParity = 3;
constexpr quint8 SetStopSize = 4;
constexpr quint8 SetControl = 5;
constexpr quint8 PurgeData = 12;
constexpr quint8 ServerOffset = 100;

constexpr int MaxSubnegotiation = 64; // longer ones are dropped whole

// Doubles every IAC of data.
QByteArray escape(QByteArrayView data);
// IAC SB COM-PORT-OPTION command value IAC SE, the value escaped.
QByteArray comPortCommand(quint8 command, QByteArrayView value);
// What a client sends first: it will do binary, suppress go-ahead and the COM port option,
// and asks the server to do binary and suppress go-ahead.
QByteArray clientGreeting();
// The settings of an 8N1 line at baud with DTR and RTS raised, then a purge of both directions.
QByteArray comPortSettings(int baud);

// One side's decoder of what the peer sends. A client accepts binary and suppress go-ahead both
// ways and the COM port option from itself; a server (the simulated panel's listener) accepts
// the COM port option from its peer. Every other option is refused.
class Decoder {
public:
    enum class Role { Client, Server };
    explicit Decoder(Role role = Role::Client) : m_role(role) {}

    // Decodes data: the line's bytes are appended to out, the negotiation's answers to
    // replies, COM port subnegotiations are kept for lastCommand(). A server confirms each COM
    // port command in replies with its code plus 100 and the value it was given.
    void feed(QByteArrayView data, QByteArray &out, QByteArray &replies);

    // The last COM-PORT-OPTION subnegotiation received (command and value), if any.
    struct Command {
        quint8 code = 0;
        QByteArray value;
    };
    const std::optional<Command> &lastCommand() const { return m_command; }
    void clearCommand() { m_command.reset(); }
    // How many COM-PORT-OPTION subnegotiations have come, and whether one with code has.
    int commandsReceived() const { return m_commands; }
    bool commandSeen(quint8 code) const { return m_seen[code]; }
    // Whether the peer has agreed to the COM port option (a server's DO, a client's WILL).
    bool comPortAgreed() const { return m_comPortAgreed; }

private:
    enum class State { Data, Command, Option, Sub, SubIac };
    void negotiate(quint8 verb, quint8 option, QByteArray &replies);
    void subnegotiationDone(QByteArray &replies);
    bool acceptsOurs(quint8 option) const;   // options we do
    bool acceptsTheirs(quint8 option) const; // options the peer does

    Role m_role;
    State m_state = State::Data;
    quint8 m_verb = 0;
    QByteArray m_sub;
    bool m_subTooLong = false;
    std::array<bool, 256> m_ours{};   // options we have said WILL to and not withdrawn
    std::array<bool, 256> m_theirs{}; // options we have said DO to and not withdrawn
    std::optional<Command> m_command;
    std::array<bool, 256> m_seen{};
    int m_commands = 0;
    bool m_comPortAgreed = false;
};
} // namespace Telnet
