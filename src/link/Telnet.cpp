/*
 * Wraps serial-line bytes in Telnet and unwraps what the peer sends. The free functions build
 * outgoing byte strings and keep no state. The decoder takes its input in pieces of any size,
 * because its state, the pending verb and a half-read subnegotiation last from one feed() call to
 * the next. feed() sorts the bytes into line data, option requests for negotiate() and
 * subnegotiations for subnegotiationDone(); their answers collect in replies, which the caller has
 * to send to the peer.
 */
#include "link/Telnet.h"

namespace Telnet {

QByteArray escape(QByteArrayView data)
{
    QByteArray out;
    out.reserve(data.size());
    for (const char c : data) {
        out.append(c);
        // A data byte 255 would otherwise be taken for the start of a command: 41 FF 42 goes out
        // as 41 FF FF 42, and feed() at the other end gives back a single FF.
        if (static_cast<quint8>(c) == Iac)
            out.append(c);
    }
    return out;
}

QByteArray comPortCommand(quint8 command, QByteArrayView value)
{
    QByteArray out;
    out.append(char(Iac)).append(char(Sb)).append(char(ComPort)).append(char(command));
    // Only the value is escaped. The framing IACs must stay single, while an FF F0 inside the
    // value, left as it is, would end the subnegotiation early.
    out.append(escape(value));
    out.append(char(Iac)).append(char(Se));
    return out;
}

QByteArray clientGreeting()
{
    const quint8 bytes[] = {Iac, Will, Binary,          Iac, Do, Binary,
                            Iac, Will, SuppressGoAhead, Iac, Do, SuppressGoAhead,
                            Iac, Will, ComPort};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

QByteArray comPortSettings(int baud)
{
    const auto b = static_cast<quint32>(baud);
    // Most significant byte first, whatever the machine's own order: 4800 is 0x12C0 and goes out
    // as 00 00 12 C0.
    const char rate[] = {char(b >> 24), char((b >> 16) & 0xFF), char((b >> 8) & 0xFF),
                         char(b & 0xFF)};
    QByteArray out = comPortCommand(SetBaudRate, QByteArrayView(rate, 4));
    out += comPortCommand(SetDataSize, QByteArrayView("\x08", 1));
    out += comPortCommand(SetParity, QByteArrayView("\x01", 1));   // none
    out += comPortCommand(SetStopSize, QByteArrayView("\x01", 1)); // one
    out += comPortCommand(SetControl, QByteArrayView("\x01", 1));  // no flow control
    out += comPortCommand(SetControl, QByteArrayView("\x08", 1));  // DTR on
    out += comPortCommand(SetControl, QByteArrayView("\x0B", 1));  // RTS on
    out += comPortCommand(PurgeData, QByteArrayView("\x03", 1));   // both directions
    return out;
}

bool Decoder::acceptsOurs(quint8 option) const
{
    if (option == Binary || option == SuppressGoAhead)
        return true;
    return option == ComPort && m_role == Role::Client;
}

bool Decoder::acceptsTheirs(quint8 option) const
{
    if (option == Binary || option == SuppressGoAhead)
        return true;
    return option == ComPort && m_role == Role::Server;
}

// Answers only what changes an option's state, so two sides never answer each other for ever.
void Decoder::negotiate(quint8 verb, quint8 option, QByteArray &replies)
{
    auto reply = [&replies, option](quint8 answer) {
        replies.append(char(Iac)).append(char(answer)).append(char(option));
    };
    switch (verb) {
    case Do:
        if (option == ComPort && m_role == Role::Client)
            m_comPortAgreed = true;
        if (acceptsOurs(option)) {
            // WILL goes out only when the option changes from off to on. clientGreeting() leaves
            // m_ours untouched, so the first DO after it still gets a WILL and a repeated one gets
            // nothing.
            if (!m_ours[option])
                reply(Will);
            m_ours[option] = true;
        } else {
            // A refusal is sent each time the option is asked for. No endless exchange comes of
            // it, since a WONT or DONT for an option that is off gets no reply.
            reply(Wont);
        }
        break;
    case Dont:
        if (m_ours[option])
            reply(Wont);
        m_ours[option] = false;
        if (option == ComPort && m_role == Role::Client)
            m_comPortAgreed = false;
        break;
    case Will:
        if (option == ComPort && m_role == Role::Server)
            m_comPortAgreed = true;
        if (acceptsTheirs(option)) {
            if (!m_theirs[option])
                reply(Do);
            m_theirs[option] = true;
        } else {
            reply(Dont);
        }
        break;
    case Wont:
        if (m_theirs[option])
            reply(Dont);
        m_theirs[option] = false;
        if (option == ComPort && m_role == Role::Server)
            m_comPortAgreed = false;
        break;
    default:
        break;
    }
}

void Decoder::subnegotiationDone(QByteArray &replies)
{
    // The option byte and the command code are the least that is needed; the value may be empty.
    // Shorter subnegotiations, other options and those over the bound are dropped without an
    // answer.
    if (!m_subTooLong && m_sub.size() >= 2 && static_cast<quint8>(m_sub.at(0)) == ComPort) {
        const auto code = static_cast<quint8>(m_sub.at(1));
        m_command = Command{code, m_sub.sliced(2)};
        m_seen[code] = true;
        ++m_commands;
        // Code 1 is confirmed as 101 with the same value. Codes from 100 up are left unanswered,
        // so a confirmation is never confirmed in turn and the sum stays within a byte.
        if (m_role == Role::Server && code < ServerOffset)
            replies += comPortCommand(quint8(code + ServerOffset), m_command->value);
    }
    m_sub.clear();
    m_subTooLong = false;
}

void Decoder::feed(QByteArrayView data, QByteArray &out, QByteArray &replies)
{
    for (const char c : data) {
        const auto byte = static_cast<quint8>(c);
        switch (m_state) {
        case State::Data:
            if (byte == Iac)
                m_state = State::Command;
            else
                out.append(c);
            break;
        case State::Command:
            if (byte == Iac) {
                out.append(c);
                m_state = State::Data;
            } else if (byte == Do || byte == Dont || byte == Will || byte == Wont) {
                m_verb = byte;
                m_state = State::Option;
            } else if (byte == Sb) {
                m_sub.clear();
                m_subTooLong = false;
                m_state = State::Sub;
            } else {
                m_state = State::Data; // NOP, go-ahead, break and the like: nothing to do
            }
            break;
        case State::Option:
            negotiate(m_verb, byte, replies);
            m_state = State::Data;
            break;
        case State::Sub:
            if (byte == Iac) {
                m_state = State::SubIac;
            } else if (m_sub.size() < MaxSubnegotiation) {
                m_sub.append(c);
            } else {
                // The flag makes subnegotiationDone() drop the whole command rather than act on a
                // cut-off value. The 64 bytes include the option and the code, which leaves 62 for
                // the value.
                m_subTooLong = true;
            }
            break;
        case State::SubIac:
            if (byte == Se) {
                subnegotiationDone(replies);
                m_state = State::Data;
            } else if (byte == Iac) {
                if (m_sub.size() < MaxSubnegotiation)
                    m_sub.append(c);
                else
                    m_subTooLong = true;
                m_state = State::Sub;
            } else {
                // IAC and anything but SE or IAC inside a subnegotiation: the peer broke it off.
                m_sub.clear();
                m_subTooLong = false;
                m_state = State::Command;
                // The byte is decoded again as the one after an IAC, so IAC DO here starts a
                // negotiation. The recursion goes one level deep, because State::Command handles
                // its byte without calling feed().
                feed(QByteArrayView(&c, 1), out, replies);
            }
            break;
        }
    }
}

} // namespace Telnet
