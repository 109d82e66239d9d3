// The Telnet / RFC 2217 decoder against whatever a network peer sends, as a client and as a
// server, cut into segments anywhere: it must never keep more than it is bounded to, every
// line byte that goes in escaped must come out, and two decoders answering each other must not
// answer more than they were told.
#include "FuzzSupport.h"

#include "link/Telnet.h"

#include <QByteArray>

namespace {

void decodeInSegments(Telnet::Decoder &decoder, QByteArrayView input, int segment)
{
    QByteArray out;
    QByteArray replies;
    for (qsizetype at = 0; at < input.size(); at += segment) {
        decoder.feed(input.sliced(at, std::min<qsizetype>(segment, input.size() - at)), out,
                     replies);
        Fuzz::check(out.size() <= input.size(), "more line bytes than came");
        // Each three-byte negotiation is answered with three bytes at most; a server adds one
        // confirmation per COM port command, no longer than the command.
        Fuzz::check(replies.size() <= 2 * input.size() + 16, "answers grow with the input");
    }
    if (decoder.lastCommand())
        Fuzz::check(decoder.lastCommand()->value.size() <= Telnet::MaxSubnegotiation,
                    "a subnegotiation kept past its bound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    if (input.isEmpty())
        return 0;
    const int segment = 1 + static_cast<quint8>(input.at(0)) % 64;
    const QByteArrayView rest = input.sliced(1);

    for (const auto role : {Telnet::Decoder::Role::Client, Telnet::Decoder::Role::Server}) {
        Telnet::Decoder decoder(role);
        decodeInSegments(decoder, rest, segment);
    }

    // Line bytes escaped come back as they were, whatever the state before was left in.
    {
        Telnet::Decoder decoder;
        QByteArray out;
        QByteArray replies;
        decoder.feed(Telnet::escape(rest), out, replies);
        Fuzz::check(out == rest, "escaped line bytes not decoded to themselves");
        Fuzz::check(replies.isEmpty(), "line bytes answered");
    }

    // A client and a server answering each other: however the input has left the server's
    // framing, no round's answers are longer than what that round brought.
    {
        Telnet::Decoder client(Telnet::Decoder::Role::Client);
        Telnet::Decoder server(Telnet::Decoder::Role::Server);
        QByteArray sink;
        QByteArray toServer = Telnet::clientGreeting() + rest.toByteArray();
        for (int round = 0; round < 16 && !toServer.isEmpty(); ++round) {
            QByteArray answers;
            server.feed(toServer, sink, answers);
            Fuzz::check(answers.size() <= 2 * toServer.size() + 16, "the server's answers grow");
            QByteArray next;
            client.feed(answers, sink, next);
            Fuzz::check(next.size() <= answers.size(), "the client's answers grow");
            toServer = next;
            sink.clear();
        }
    }
    return 0;
}
