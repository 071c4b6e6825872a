// Cutting a device's byte stream into packets.

#include "devices/PacketBuffer.h"

#include <QTest>

namespace {

// Sets the texts before any data is fed, because changing them later drops a packet already begun.
// An empty start or stop text means that this end is not marked.
PacketBuffer buffer(const QString &start, const QString &stop, bool include)
{
    PacketBuffer b;
    b.setStartText(start);
    b.setStopText(stop);
    b.setIncludeTexts(include);
    return b;
}

} // namespace

// Feeds text to a buffer and compares the packets that each call returns, along with what stays
// pending. The buffer keeps unfinished data between calls, so a packet may be spread over several
// reads and one read may hold several packets. The cases cover start and stop texts together, each
// alone, and neither.
class TestPacketBuffer : public QObject
{
    Q_OBJECT

private slots:
    void packets_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("include");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QStringList>("packets");

        QTest::newRow("scale frames with their texts") << "\x02"
                                                       << "\x03" << true
                                                       << "\x02"
                                                          "E1\x03\x02"
                                                          "E2\x03"
                                                       << QStringList { "\x02"
                                                                        "E1\x03",
                                                              "\x02"
                                                              "E2\x03" };
        QTest::newRow("garbage between frames dropped") << "\x02"
                                                        << "\x03" << true
                                                        << "zz\x02"
                                                           "A\x03qq\x03\x02"
                                                           "B\x03"
                                                        << QStringList { "\x02"
                                                                         "A\x03",
                                                               "\x02"
                                                               "B\x03" };
        // A second start before any stop begins the packet again: "12.3" is given up and only
        // "12.4" comes out, so two weighings are never joined.
        QTest::newRow("a frame that lost its stop does not spoil the next")
            << "\x02"
            << "\x03" << true
            << "\x02"
               "12.3\x02"
               "12.4\x03"
            << QStringList { "\x02"
                             "12.4\x03" };
        // Without a start text a packet runs from the end of one stop to the next, so the first
        // code needs nothing before it.
        QTest::newRow("reader codes without their texts")
            << ""
            << "\r" << false << "0042\r7891000100103\r" << QStringList { "0042", "7891000100103" };
        QTest::newRow("reader codes with texts of several characters")
            << "<S>"
            << "<E>" << false << "x<S>123<E><S>45<E>" << QStringList { "123", "45" };
        // Without a stop text a packet is known to be complete only when the next start arrives.
        // The third \x02 ends "B" and opens a packet that is not returned yet.
        QTest::newRow("start only: from one start to the next") << "\x02"
                                                                << "" << true
                                                                << "\x02"
                                                                   "A\x02"
                                                                   "B\x02"
                                                                << QStringList { "\x02"
                                                                                 "A",
                                                                       "\x02"
                                                                       "B" };
        QTest::newRow("start only without texts")
            << "#"
            << "" << false << "#1#22#" << QStringList { "1", "22" };
        // A start directly followed by a stop is a real packet with empty content, not nothing.
        QTest::newRow("empty packet") << "\x02"
                                      << "\x03" << false << "\x02\x03" << QStringList { "" };
    }
    // Every split of the stream into two reads gives the same packets.
    void packets()
    {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(bool, include);
        QFETCH(QString, stream);
        QFETCH(QStringList, packets);
        // Both ends are included, so one of the two reads is empty in the first and last rounds.
        // The cuts in between also fall inside the longer texts, as in "<" and "S>". A new buffer
        // each round keeps leftovers out of the next.
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            PacketBuffer b = buffer(start, stop, include);
            QStringList got = b.feed(stream.left(cut));
            got += b.feed(stream.mid(cut));
            QCOMPARE(got, packets);
        }
    }

    void byteByByte()
    {
        PacketBuffer b = buffer("\x02\x02", "\x03", true);
        // The first \x02 is followed by \x01 and so begins nothing; the next two form the start.
        // After "A" and the stop, one \x02 remains, which is half of a possible start.
        const QString stream = "\x02\x01\x02\x02"
                               "A\x03\x02";
        QStringList got;
        for (const QChar c : stream)
            got += b.feed(QString(c));
        QCOMPARE(got,
            QStringList { "\x02\x02"
                          "A\x03" });
        QCOMPARE(b.pending(), 1); // the "\x02" that may begin the next start
    }

    void withoutTextsEveryChunkIsAPacket()
    {
        // With neither text set there is nothing to wait for, so each read is passed on whole, but
        // an empty read gives no packet.
        PacketBuffer b;
        QCOMPARE(b.feed("12"), QStringList { "12" });
        QCOMPARE(b.feed(""), QStringList {});
    }

    void neverGrowsBeyondItsLimit()
    {
        PacketBuffer b = buffer("\x02", "\x03", true);
        b.setMaxSize(64);
        // The start and 100 characters make 101, over the limit of 64, with no stop in sight. The
        // buffer must shed data instead of growing, and return nothing.
        QVERIFY(b.feed("\x02" + QString(100, 'x')).isEmpty());
        QVERIFY(b.pending() <= 64);
        QVERIFY(b.feed(QString(500, 'y')).isEmpty());
        QVERIFY(b.pending() <= 64);
        // After the overflow the buffer must find the next start by itself, so one runaway packet
        // does not cost the good one after it.
        QCOMPARE(b.feed("\x02"
                        "ok\x03"),
            QStringList { "\x02"
                          "ok\x03" });

        PacketBuffer stopOnly = buffer("", "\r", false);
        stopOnly.setMaxSize(8);
        QVERIFY(stopOnly.feed(QString(20, 'z')).isEmpty());
        // With only a stop text the buffer is kept full up to its limit: 8 of the 20 characters
        // remain.
        QCOMPARE(stopOnly.pending(), 8);
    }

    void changingTextsDropsPartialPacket()
    {
        PacketBuffer b = buffer("\x02", "\x03", true);
        b.feed("\x02"
               "12");
        b.setStopText("\r");
        // Had the begun packet survived the change, "12" and "3\r" would now form one. Since it
        // was dropped, "3\r" has no start and gives nothing.
        QCOMPARE(b.feed("3\r"), QStringList {});
    }
};

QTEST_GUILESS_MAIN(TestPacketBuffer)
#include "tst_packet_buffer.moc"
