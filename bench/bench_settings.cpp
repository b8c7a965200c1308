// How long the work the session program waits for takes: reading a session file in either layout,
// turning a control policy into its text, placing a window, parsing a launch link.
//
// Run: build/bench/bench_settings [--benchmark_filter=...]

#include <vdsessionsettings/vdsessionsettings.h>

#include "private/vdsessionsettings_p.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <spdlog/spdlog.h>

namespace {

void ignoreQtMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

QJsonObject fixture(const QString &relativePath)
{
    QFile file(QStringLiteral(VDSESSION_SOURCE_DIR "/tests/data/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

VdSessionSettings *freshSettings()
{
    VdSessionSettings *settings = VdSessionSettings::instance();
    VdSessionSettingsPrivate::startUp(settings);
    return settings;
}

void currentLayout(benchmark::State &state)
{
    // "inherit old vdp" keeps the reader from looking for a previous session's file.
    QJsonObject document = fixture(QStringLiteral("current/VdSession-5d0c7a2e-91b4-4f6e-a3c8-2b7e19f04d6a.vdp"));
    document.insert(QStringLiteral("inherit old vdp"), 1);
    VdSessionSettings *settings = freshSettings();
    for (auto _ : state) {
        state.PauseTiming();
        VdSessionSettingsPrivate::startUp(settings);
        state.ResumeTiming();
        settings->fromJson(document);
    }
}
BENCHMARK(currentLayout);

void legacyLayout(benchmark::State &state)
{
    const QJsonObject document = fixture(QStringLiteral("legacy/complete.vdp"));
    VdSessionSettings *settings = freshSettings();
    for (auto _ : state) {
        state.PauseTiming();
        VdSessionSettingsPrivate::startUp(settings);
        state.ResumeTiming();
        settings->fromOldJson(document);
    }
}
BENCHMARK(legacyLayout);

void controlPolicy(benchmark::State &state)
{
    Vdp::tagControlPolicy policy;
    policy.videoMode = 1;
    policy.jpeg_quality = 80;
    VdSessionSettings *settings = freshSettings();
    for (auto _ : state)
        settings->setControlPolicy(policy);
}
BENCHMARK(controlPolicy);

void windowGeometry(benchmark::State &state)
{
    VdSessionSettings *settings = freshSettings();
    settings->setGeometry(QRect(2000, 100, 1280, 1024), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings->geometry(QRect(1920, 0, 2560, 1440), 1));
}
BENCHMARK(windowGeometry);

void launchLink(benchmark::State &state)
{
    const QString link = QStringLiteral(
        "https://portal.example.com/evoked-download/?token=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJhbGljZSJ9.c2lnbmF0dXJl=="
        "&serverIp=10.20.30.40&serverPort=8860&vmUuid=6f1c2a9e-3b7d-4c55-9e1a-0d2f4b8c7a61"
        "&h5ClientUuid=0b9d4e2f-7a13-4c8e-b5d6-91e3f0a2c4b7&multiscreen=true&theme=dark");
    VdSessionSettings *settings = freshSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(settings->loadFromWeb(link));
}
BENCHMARK(launchLink);

} // namespace

int main(int argc, char **argv)
{
    // A private HOME, so that the start-up reads no real user's files.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QDir::setCurrent(home.path());
    spdlog::set_level(spdlog::level::off);
    qInstallMessageHandler(ignoreQtMessage);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
