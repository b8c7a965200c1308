#include <vdsessionsettings/vdsessionsettings.h>

#include "private/vdsessionsettings_p.h"
#include "testsession.h"

#include <QtTest/QtTest>

using S = VdSessionSettings;

namespace {

const QString jwt = QStringLiteral("eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiJhbGljZSIsInZtIjoiNmYxYyJ9.kR3vQx8LmZ2pN7sT4wY1uA==");
const QString vm = QStringLiteral("6f1c2a9e-4b7d-4c21-9e3a-52d1b0c7f8a4");
const QString h5 = QStringLiteral("0b9e7c1d-3f2a-4e8b-a6c5-d7e1f2a3b4c5");
const QString ip = QStringLiteral("10.20.30.40");

// The links of tests/data/weblaunch/links.txt by name.
QString link(const QString &name)
{
    static QHash<QString, QString> links;
    if (links.isEmpty()) {
        QFile file(QFINDTESTDATA("data/weblaunch/links.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("no launch links");
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).chopped(1);
            if (!line.startsWith(QLatin1Char('#')))
                links.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
        }
    }
    if (!links.contains(name))
        qFatal("no launch link named %s", qPrintable(name));
    return links.value(name);
}

} // namespace

// Every signal of the settings object, in the order they come.
class SignalLog : public QObject
{
    Q_OBJECT

public:
    explicit SignalLog(QObject *sender)
    {
        const QMetaObject *meta = sender->metaObject();
        const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(sender, meta->method(i), this, record);
        }
    }
    QStringList names;

private Q_SLOTS:
    void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

class tst_WebLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { session.reset(new TestSession); }
    void cleanup() { session.reset(); }

    void load_data();
    void load();
    void successLogsModes();
    void rejectedLinkKeepsEarlierStart();

private:
    std::unique_ptr<TestSession> session;
};

void tst_WebLaunch::load_data()
{
    QTest::addColumn<int>("failure"); // 0: accepted
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("serverIp");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("vmUuid");
    QTest::addColumn<QString>("h5ClientUuid");
    QTest::addColumn<bool>("multiScreen");
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("signalsSent");

    const QString none;
    const QString classic = QStringLiteral("classic"); // the skin before the call
    const QStringList server{"serverIpChanged", "serverPortChanged"};
    const QStringList all{"serverIpChanged", "serverPortChanged", "skinChanged"};
    const QString sessionId = ip + '-' + vm;

    //                                                   fail token             serverIp           port     uuid                     vmUuid  h5    multi    skin       signals
    QTest::newRow("six parameters")                   << 0 << jwt            << ip              << 443   << sessionId             << vm   << h5 << true  << classic << server;
    QTest::newRow("seven parameters")                 << 0 << jwt            << ip              << 443   << sessionId             << vm   << h5 << false << "dark"  << all;
    QTest::newRow("client scheme without the marker") << 0 << jwt            << ip              << 443   << sessionId             << vm   << h5 << true  << classic << server;
    QTest::newRow("token repeated")                   << 0 << jwt            << ip              << 443   << sessionId             << vm   << h5 << true  << classic << server;
    QTest::newRow("address followed by =")            << 0 << jwt            << "10.0.0.1"      << 443   << "10.0.0.1-vm1"        << "vm1" << h5 << true << classic << server;
    QTest::newRow("IPv6 address")                     << 0 << jwt            << "fe80::1"       << 443   << "fe80--1-vm1"         << "vm1" << h5 << true << classic << server;
    QTest::newRow("address with port")                << 0 << jwt            << ip + ":8860"    << 8860  << ip + "-8860-" + vm    << vm   << h5 << true  << classic << server;
    QTest::newRow("port not a number")                << 0 << jwt            << ip              << 0     << sessionId             << vm   << h5 << true  << classic << server;
    QTest::newRow("port above 65535")                 << 0 << jwt            << ip              << 4464  << sessionId             << vm   << h5 << true  << classic << server;
    QTest::newRow("percent escapes")                  << 0 << jwt            << "fe80%3A%3A1"   << 443   << "fe80%3A%3A1-" + vm   << vm   << h5 << true  << "dark%20blue" << all;
    QTest::newRow("multiscreen True")                 << 0 << jwt            << ip              << 443   << sessionId             << vm   << h5 << false << classic << server;
    QTest::newRow("multiscreen 1")                    << 0 << jwt            << ip              << 443   << sessionId             << vm   << h5 << false << classic << server;
    QTest::newRow("empty values")                     << 0 << ""             << ""              << 0     << "-" + vm              << vm   << "" << false << ""      << all;
    QTest::newRow("names inside longer words")        << 0 << jwt            << ip              << 443   << sessionId             << vm   << h5 << true  << classic << server;
    // Rejected: what the pieces before the failing one stored stays.
    QTest::newRow("five parameters")                  << 1 << none           << none            << 8860  << none                  << none << none << false << classic << QStringList();
    QTest::newRow("eight parameters")                 << 1 << none           << none            << 8860  << none                  << none << none << false << classic << QStringList();
    QTest::newRow("address first")                    << 2 << none           << none            << 8860  << none                  << none << none << false << classic << QStringList();
    QTest::newRow("port before address")              << 3 << jwt            << none            << 8860  << none                  << none << none << false << classic << QStringList();
    QTest::newRow("port named port")                  << 4 << jwt            << ip              << 8860  << none                  << none << none << false << classic << QStringList{"serverIpChanged"};
    QTest::newRow("VM identifier capitalised")        << 5 << jwt            << ip              << 443   << none                  << none << none << false << classic << server;
    QTest::newRow("client identifier misnamed")       << 6 << jwt            << ip              << 443   << sessionId             << vm   << none << false << classic << server;
    QTest::newRow("multiScreen capitalised")          << 7 << jwt            << ip              << 443   << sessionId             << vm   << h5 << false << classic << server;
    QTest::newRow("skin instead of theme")            << 8 << jwt            << ip              << 443   << sessionId             << vm   << h5 << true  << classic << server;
}

void tst_WebLaunch::load()
{
    QFETCH(int, failure);
    QFETCH(QString, token);
    QFETCH(QString, serverIp);
    QFETCH(int, port);
    QFETCH(QString, uuid);
    QFETCH(QString, vmUuid);
    QFETCH(QString, h5ClientUuid);
    QFETCH(bool, multiScreen);
    QFETCH(QString, skin);
    QFETCH(QStringList, signalsSent);

    S *s = session->settings();
    VdSessionSettingsPrivate *d = session->d();
    d->mSkin_ = QStringLiteral("classic");
    const QString launchLink = link(QString::fromUtf8(QTest::currentDataTag()));
    SignalLog signalLog(s);

    QCOMPARE(s->loadFromWeb(launchLink), failure == 0);

    QCOMPARE(d->mToken_, token);
    QCOMPARE(d->mServerIp_, serverIp);
    QCOMPARE(int(d->mServerPort_), port);
    QCOMPARE(d->mUuid_, uuid);
    QCOMPARE(QString::fromStdString(d->mVmUuid_), vmUuid);
    QCOMPARE(d->mH5ClientUuid_, h5ClientUuid);
    QCOMPARE(d->mIsMultiScreen_, multiScreen);
    QCOMPARE(d->mSkin_, skin);
    QCOMPARE(signalLog.names, signalsSent);

    // The web-launch profile comes with an accepted link only.
    QCOMPARE(s->isStartByWeb(), failure == 0);
    QCOMPARE(d->mAutoBreakSecondTimes_, failure == 0 ? S::AUTO_BREAK_TIME_NO : S::AUTO_BREAK_TIME_5M);
    QCOMPARE(d->mRenderMode_, failure == 0 ? S::RenderModePart : S::RenderModeTotal);
    QCOMPARE(d->mRenderSystemMode_, failure == 0 ? S::RenderSystemSDL : S::RenderSystemDEFAULT);

    if (failure) {
        const QString parameters = QString(launchLink).remove(QStringLiteral("evoked-download/?"));
        QCOMPARE(session->log().messages().size(), 1);
        QVERIFY2(session->log().contains(spdlog::level::info, QStringLiteral("%1 %2, web is invalid.").arg(failure).arg(parameters)),
                 qPrintable(session->log().dump()));
        QVERIFY(session->log().qtMessages().isEmpty());
    } else {
        QVERIFY2(session->log().messages().isEmpty(), qPrintable(session->log().dump()));
        QCOMPARE(session->log().qtMessages().size(), 2);
    }
}

void tst_WebLaunch::successLogsModes()
{
    session->d()->mWindowMode_ = S::MultiVdpWindowMode;
    QVERIFY(session->settings()->loadFromWeb(link(QStringLiteral("six parameters"))));

    QCOMPARE(session->d()->mWindowMode_, S::MultiVdpWindowMode);
    const auto &messages = session->log().qtMessages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).type, QtInfoMsg);
    QCOMPARE(messages.at(0).text, QStringLiteral("window mode : VdSessionSettings::MultiVdpWindowMode"));
    QCOMPARE(messages.at(1).type, QtInfoMsg);
    QCOMPARE(messages.at(1).text,
             QStringLiteral("render mode : VdSessionSettings::RenderModePart,render system mode:VdSessionSettings::RenderSystemSDL"));
}

void tst_WebLaunch::rejectedLinkKeepsEarlierStart()
{
    S *s = session->settings();
    QVERIFY(s->loadFromWeb(link(QStringLiteral("seven parameters"))));
    QVERIFY(!s->loadFromWeb(link(QStringLiteral("port named port"))));

    QVERIFY(s->isStartByWeb());
    QCOMPARE(s->autoBreakSecondTimes(), S::AUTO_BREAK_TIME_NO);
    QCOMPARE(s->renderSystemMode(), S::RenderSystemSDL);
    QCOMPARE(s->skin(), QStringLiteral("dark"));
    QCOMPARE(s->serverPort(), 443);
}

QTEST_GUILESS_MAIN(tst_WebLaunch)
#include "tst_weblaunch.moc"
