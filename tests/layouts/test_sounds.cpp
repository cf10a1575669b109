// tests/layouts/test_sounds.cpp: CLICK.WAV and APPLAUS.WAV are 16-bit mono PCM at
// 22050 Hz, of the right length, audible, without a click at either end, and pass
// the header checks of the reader the game plays them with.
#include "platform/wave_image.h"

#include <QFile>
#include <QTest>

#include <cstdint>
#include <optional>

namespace {

struct Wave {
    int format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    QVector<std::int16_t> samples;
};

quint32 le(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// A RIFF/WAVE reader that walks the chunks, as a player does. Empty on any fault.
std::optional<Wave> parseWave(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    if (le(bytes, 4, 4) != quint32(bytes.size() - 8))
        return std::nullopt;
    Wave wave;
    bool haveFormat = false, haveData = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le(bytes, at + 4, 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size())
            return std::nullopt;
        if (id == "fmt ") {
            wave.format = int(le(bytes, body, 2));
            wave.channels = int(le(bytes, body + 2, 2));
            wave.rate = int(le(bytes, body + 4, 4));
            wave.byteRate = int(le(bytes, body + 8, 4));
            wave.blockAlign = int(le(bytes, body + 12, 2));
            wave.bits = int(le(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            for (qsizetype i = 0; i + 1 < size; i += 2)
                wave.samples.append(std::int16_t(le(bytes, body + i, 2)));
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return wave;
}

QString soundPath(const QString &name)
{
    return QStringLiteral(TREMIK_SOUND_DIR "/") + name;
}

} // namespace

class TestSounds : public QObject
{
    Q_OBJECT
private slots:
    void wave_data();
    void wave();
};

void TestSounds::wave_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("shortest");  // seconds
    QTest::addColumn<double>("longest");
    QTest::newRow("click") << "CLICK.WAV" << 0.02 << 0.0999;
    QTest::newRow("applause") << "APPLAUS.WAV" << 2.0 << 3.0;
}

void TestSounds::wave()
{
    QFETCH(QString, file);
    QFETCH(double, shortest);
    QFETCH(double, longest);
    QFile f(soundPath(file));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray bytes = f.readAll();
    QVERIFY(std::size_t(bytes.size()) <= platform::kSoundFileLimit);
    const std::optional<Wave> wave = parseWave(bytes);
    QVERIFY(wave.has_value());
    QCOMPARE(wave->format, 1);
    QCOMPARE(wave->channels, 1);
    QCOMPARE(wave->rate, 22050);
    QCOMPARE(wave->bits, 16);
    QCOMPARE(wave->blockAlign, 2);
    QCOMPARE(wave->byteRate, 44100);

    const double seconds = double(wave->samples.size()) / wave->rate;
    QVERIFY2(seconds >= shortest && seconds <= longest, qPrintable(QString::number(seconds)));

    // Loud enough to hear, and no step at the start or the end.
    int peak = 0;
    for (std::int16_t s : wave->samples)
        peak = std::max(peak, std::abs(int(s)));
    QVERIFY2(peak > 32767 / 3, qPrintable(QString::number(peak)));
    QVERIFY(std::abs(int(wave->samples.front())) < 1000);
    QVERIFY(std::abs(int(wave->samples.back())) < 1000);

    // The game's own reader, the one its player decodes them with, finds every sample.
    const std::optional<platform::WaveImage> read =
        platform::parseWave(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QVERIFY(read);
    QCOMPARE(read->format, platform::SampleFormat::Signed16);
    QCOMPARE(read->channels, 1);
    QCOMPARE(read->rate, 22050);
    QCOMPARE(read->samples.size(), std::size_t(wave->samples.size()) * 2);
}

QTEST_GUILESS_MAIN(TestSounds)
#include "test_sounds.moc"
