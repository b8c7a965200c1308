// Each operation the session program waits for, beside its floor: the least any program must do
// for the same result, measured in the same run, so that the ratio between them means the same
// on any machine. scripts/bench.sh runs it with the loggers on and off and prints the ratios.
//
// Run: build/bench/bench_settings [--logs=on|off] [--benchmark_filter=...]
//   --logs=on   (default) both loggers at info, their output dropped: the spdlog default logger
//               writes to a null sink, Qt's message handler discards
//   --logs=off  spdlog's level off and the library's logging category off at info
//
// Benchmarks come in pairs, "<operation>" and "<operation>.floor".

#include <vdsessionsettings/vdsessionsettings.h>

#include "private/vdsessionsettings_p.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstring>

namespace {

QString workDir;

void dropQtMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArray fixture(const QString &relativePath)
{
    QFile file(QStringLiteral(VDSESSION_SOURCE_DIR "/tests/data/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

QString writeWorkFile(const QString &name, const QByteArray &content)
{
    const QString path = workDir + QLatin1Char('/') + name;
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

VdSessionSettings *settings() { return VdSessionSettings::instance(); }

// A fresh record, outside the timed part.
void restart(benchmark::State &state)
{
    state.PauseTiming();
    VdSessionSettingsPrivate::startUp(settings());
    state.ResumeTiming();
}

// One visit of every value, as any reader of the whole document must make.
double walk(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        double sum = 0;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            sum += it.key().size() + walk(it.value());
        return sum;
    }
    case QJsonValue::Array: {
        double sum = 0;
        for (const QJsonValue &element : value.toArray())
            sum += walk(element);
        return sum;
    }
    case QJsonValue::String:
        return value.toString().size();
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

// The floor of a load: read the file, parse it, visit every value.
__attribute__((noinline)) double readParseWalk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return walk(QJsonDocument::fromJson(file.readAll()).object());
}

// --- loading a session file ---------------------------------------------------------------

void loadFile(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        restart(state);
        benchmark::DoNotOptimize(settings()->loadFromVdp(path));
    }
}

void loadFloor(benchmark::State &state, const QString &path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readParseWalk(path));
}

// A current-layout document with @p count screens' rectangles, VM addresses and local disks.
QByteArray scaledDocument(int count)
{
    QJsonObject root = QJsonDocument::fromJson(fixture(QStringLiteral("current/VdSession-5d0c7a2e-91b4-4f6e-a3c8-2b7e19f04d6a.vdp"))).object();
    QJsonArray geometries, addresses, disks;
    for (int i = 0; i < count; ++i) {
        geometries.append(QJsonObject{{QStringLiteral("id"), i},
                                      {QStringLiteral("geometry"), QStringLiteral("%1,80,1586,913").arg(120 + i)}});
        addresses.append(QJsonObject{{QStringLiteral("mac"), QStringLiteral("52:54:00:%1:%2:10").arg(i / 256, 2, 16, QLatin1Char('0')).arg(i % 256, 2, 16, QLatin1Char('0'))},
                                     {QStringLiteral("lstIps"), QJsonArray{QStringLiteral("10.%1.%2.21").arg(i / 256).arg(i % 256)}}});
        disks.append(QJsonObject{{QStringLiteral("DeviceId"), QStringLiteral("D%1:").arg(i)},
                                 {QStringLiteral("FileSystem"), QStringLiteral("NTFS")}});
    }
    root.insert(QStringLiteral("geometrys"), geometries);
    QJsonObject basic = root.value(QStringLiteral("basic settings")).toObject();
    basic.insert(QStringLiteral("LocalDisk"), disks);
    root.insert(QStringLiteral("basic settings"), basic);
    QJsonObject vmSettings = root.value(QStringLiteral("vm settings")).toObject();
    QJsonObject vm = vmSettings.value(QStringLiteral("vm")).toObject();
    vm.insert(QStringLiteral("lstAddresses"), addresses);
    vmSettings.insert(QStringLiteral("vm"), vm);
    root.insert(QStringLiteral("vm settings"), vmSettings);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The scaled document's file, written when a benchmark first needs it.
QString scaledFile(int count)
{
    static QMap<int, QString> written;
    if (!written.contains(count))
        written.insert(count, writeWorkFile(QStringLiteral("scale-%1.vdp").arg(count), scaledDocument(count)));
    return written.value(count);
}

// --- saving -------------------------------------------------------------------------------

void saveFile(benchmark::State &state, const QString &path)
{
    const QByteArray original = fixture(QStringLiteral("current/VdSession-5d0c7a2e-91b4-4f6e-a3c8-2b7e19f04d6a.vdp"));
    writeWorkFile(QStringLiteral("save/VdSession-save.vdp"), original);
    VdSessionSettingsPrivate::startUp(settings());
    settings()->loadFromVdp(path);
    for (auto _ : state)
        settings()->saveToVdp();
}

// The floor of a save: read, parse, serialise and write the same document, atomically.
void saveFloor(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        QFile source(path);
        source.open(QIODevice::ReadOnly);
        const QJsonObject root = QJsonDocument::fromJson(source.readAll()).object();
        source.close();
        QSaveFile target(path + QStringLiteral(".floor"));
        target.open(QIODevice::WriteOnly);
        const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
        benchmark::DoNotOptimize(target.write(bytes) == bytes.size() && target.commit());
    }
}

// --- the launch link ----------------------------------------------------------------------

const QString launchLink = QStringLiteral(
    "https://portal.example.com/evoked-download/?token=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJhbGljZSJ9.c2lnbmF0dXJl=="
    "&serverIp=10.20.30.40&serverPort=8860&vmUuid=6f1c2a9e-3b7d-4c55-9e1a-0d2f4b8c7a61"
    "&h5ClientUuid=0b9d4e2f-7a13-4c8e-b5d6-91e3f0a2c4b7&multiscreen=true&theme=dark");

void webLink(benchmark::State &state)
{
    VdSessionSettingsPrivate::startUp(settings());
    for (auto _ : state)
        benchmark::DoNotOptimize(settings()->loadFromWeb(launchLink));
}

// The floor: split the link into its parameters and each parameter at its "=".
void webLinkFloor(benchmark::State &state)
{
    for (auto _ : state) {
        int sum = 0;
        for (const QString &piece : launchLink.split(QLatin1Char('&')))
            sum += piece.section(QLatin1Char('='), 1).size();
        benchmark::DoNotOptimize(sum);
    }
}

// --- the broker's control policy ----------------------------------------------------------

Vdp::tagControlPolicy brokerPolicy()
{
    Vdp::tagControlPolicy policy;
    policy.videoMode = 3;
    policy.videoModeGw = 4;
    policy.jpeg_quality = 85;
    policy.image_compression_mode = 1;
    policy.bitrate_wz264 = 8000;
    policy.ratelimitorPolicy = "{\"name\":\"office\"}";
    return policy;
}

void controlPolicy(benchmark::State &state)
{
    VdSessionSettingsPrivate::startUp(settings());
    const Vdp::tagControlPolicy policy = brokerPolicy();
    for (auto _ : state)
        settings()->setControlPolicy(policy);
}

// The policy's values as one object under their names, as any holder of them must keep them.
// The record's members are all int, in the order of the names.
QJsonObject policyObject(const Vdp::tagControlPolicy &policy)
{
    static const char *const names[] = {
        "videoEncode", "spiceTls", "low_bandwidth", "max_threads_stream", "full_stream_max_fps", "full_stream_timer_delay",
        "bitrate_wz264", "vbv_wz264", "bitrate_wz265", "vbv_wz265", "bitrate_x264", "vbv_buf_wz264", "vbv_buf_wz265",
        "key_int_wz264", "key_int_wz265", "qp_max_wz264", "qp_max_wz265", "network_monitor_timer", "stream_convert_mode",
        "image_compression_mode", "enable_image_cache", "jpeg_quality", "enable_wz", "cmd_merge", "videoDecode",
        "forceDistributionDecode", "spiceUdp", "spicePreferProto", "lanSpiceUdp", "lanSpicePreferProto",
        "enable_powercodec", "videoMode", "videoModeGw", "forceEnableVideoMode", "enable_congestion_control",
        "fps_control_mode"};
    static_assert(offsetof(Vdp::tagControlPolicy, fps_control_mode) == 35 * sizeof(int), "all int, in this order");
    QJsonObject object;
    const int *values = &policy.videoEncode;
    for (int i = 0; i < 36; ++i)
        object.insert(QLatin1String(names[i]), values[i]);
    return object;
}

void controlPolicyFloor(benchmark::State &state)
{
    const Vdp::tagControlPolicy policy = brokerPolicy();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QString::fromStdString(policy.ratelimitorPolicy));
        benchmark::DoNotOptimize(policyObject(policy));
    }
}

// The policy and its text, as the program asks for it when it starts the video pipeline.
void controlPolicyText(benchmark::State &state)
{
    VdSessionSettingsPrivate::startUp(settings());
    const Vdp::tagControlPolicy policy = brokerPolicy();
    for (auto _ : state) {
        settings()->setControlPolicy(policy);
        benchmark::DoNotOptimize(settings()->videoPolicy());
    }
}

void controlPolicyTextFloor(benchmark::State &state)
{
    const Vdp::tagControlPolicy policy = brokerPolicy();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QString::fromStdString(policy.ratelimitorPolicy));
        benchmark::DoNotOptimize(QJsonDocument(policyObject(policy)).toJson(QJsonDocument::Indented).toStdString());
    }
}

// --- placing a window ---------------------------------------------------------------------

void windowGeometry(benchmark::State &state)
{
    VdSessionSettingsPrivate::startUp(settings());
    settings()->setGeometry(QRect(2000, 100, 1280, 1024), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings()->geometry(QRect(1920, 0, 2560, 1440), 1));
}

// The floor: look the remembered rectangle up, test it against the screen, remember the result.
void windowGeometryFloor(benchmark::State &state)
{
    QMap<int, QRect> remembered{{0, QRect()}, {1, QRect(2000, 100, 1280, 1024)}};
    const QRect screen(1920, 0, 2560, 1440);
    for (auto _ : state) {
        QRect rect = remembered.value(1);
        if (!rect.intersects(screen))
            rect.moveCenter(screen.center());
        remembered[1] = rect;
        benchmark::DoNotOptimize(rect);
    }
}

// --- start-up with every INI file present ---------------------------------------------------

void writeIniFiles()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString relative = documents.mid(workDir.size() + 1);
    writeWorkFile(QStringLiteral("C:/Users/Public/Documents/Calderwyn/sysInfo.ini"),
                  "[cpu]\nprocessors=8\nmhz=2.40GHz\n[memory]\ntotal=16\navailable=9.5\n");
    writeWorkFile(relative + QStringLiteral("/VdSession/vdisettings.ini"), fixture(QStringLiteral("localconfig/vdisettings.ini")));
    writeWorkFile(relative + QStringLiteral("/Calderwyn/settings.ini"), fixture(QStringLiteral("localconfig/settings.ini")));
    writeWorkFile(relative + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral("/decoders.ini"),
                  "[VIDEO_DECODERS]\nDECODERS=DXVA, FFMPEG\n");
}

const QStringList &iniPaths()
{
    static const QStringList paths = [] {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QStringList{workDir + QStringLiteral("/C:/Users/Public/Documents/Calderwyn/sysInfo.ini"),
                           documents + QStringLiteral("/VdSession/vdisettings.ini")};
    }();
    return paths;
}

// What the constructor reads: the host description and the certificate choices.
void startUp(benchmark::State &state)
{
    for (auto _ : state)
        VdSessionSettingsPrivate::startUp(settings());
}

// The floor: open the same two files with QSettings and read every value in them once.
void startUpFloor(benchmark::State &state)
{
    for (auto _ : state) {
        int sum = 0;
        for (const QString &path : iniPaths()) {
            QSettings ini(path, QSettings::IniFormat);
            for (const QString &key : ini.allKeys())
                sum += ini.value(key).toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void registerAll()
{
    const QString current = writeWorkFile(QStringLiteral("VdSession-5d0c7a2e-91b4-4f6e-a3c8-2b7e19f04d6a.vdp"),
                                          fixture(QStringLiteral("current/VdSession-5d0c7a2e-91b4-4f6e-a3c8-2b7e19f04d6a.vdp")));
    const QString legacy = writeWorkFile(QStringLiteral("legacy.vdp"), fixture(QStringLiteral("legacy/complete.vdp")));
    const QString saved = workDir + QStringLiteral("/save/VdSession-save.vdp");

    benchmark::RegisterBenchmark("load current", loadFile, current);
    benchmark::RegisterBenchmark("load current.floor", loadFloor, current);
    benchmark::RegisterBenchmark("load legacy", loadFile, legacy);
    benchmark::RegisterBenchmark("load legacy.floor", loadFloor, legacy);
    benchmark::RegisterBenchmark("save", saveFile, saved);
    benchmark::RegisterBenchmark("save.floor", saveFloor, saved);
    benchmark::RegisterBenchmark("launch link", webLink);
    benchmark::RegisterBenchmark("launch link.floor", webLinkFloor);
    benchmark::RegisterBenchmark("control policy", controlPolicy);
    benchmark::RegisterBenchmark("control policy.floor", controlPolicyFloor);
    benchmark::RegisterBenchmark("control policy+text", controlPolicyText);
    benchmark::RegisterBenchmark("control policy+text.floor", controlPolicyTextFloor);
    benchmark::RegisterBenchmark("geometry", windowGeometry);
    benchmark::RegisterBenchmark("geometry.floor", windowGeometryFloor);
    benchmark::RegisterBenchmark("start-up", startUp);
    benchmark::RegisterBenchmark("start-up.floor", startUpFloor);

    for (int count : {1, 10, 100, 1000, 10000}) {
        const std::string name = "load " + std::to_string(count) + " entries";
        benchmark::RegisterBenchmark(name.c_str(), [count](benchmark::State &state) { loadFile(state, scaledFile(count)); });
        benchmark::RegisterBenchmark((name + ".floor").c_str(), [count](benchmark::State &state) { loadFloor(state, scaledFile(count)); });
    }
}

} // namespace

int main(int argc, char **argv)
{
    bool logsOn = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--logs=off") == 0)
            logsOn = false;
    }

    QCoreApplication application(argc, argv);
    // A private HOME and working directory, so that nothing of a real user is read or written.
    QTemporaryDir home;
    workDir = home.path();
    qputenv("HOME", workDir.toUtf8());
    QDir::setCurrent(workDir);

    spdlog::set_default_logger(std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
    qInstallMessageHandler(dropQtMessage);
    if (logsOn) {
        spdlog::set_level(spdlog::level::info);
    } else {
        spdlog::set_level(spdlog::level::off);
        QLoggingCategory::setFilterRules(QStringLiteral("vdsessionsettings.info=false"));
    }

    writeIniFiles();
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
