// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Thousands of seeded random clicks and keystrokes over the three real screens,
// rounds and nested actions included. Each session runs in the application's own
// loop, as the program does, and ends with an Exit or after its share of events;
// the next one starts on freshly created screens.

#include "nullsink.h"
#include "screenfixture.h"

#include "platform/audio/midibackend.h"
#include "platform/mediaplayer.h"
#include "platform/core/looks.h"
#include "platform/audio/fluidsynth/soundfont.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true; // its quarantine holds freed memory, so RSS grows anyway
#else
constexpr bool underAddressSanitizer = false;
#endif

constexpr int totalEvents = 8000;
constexpr int eventsPerSession = 2500;
constexpr int sampleEvery = 1000;
constexpr int warmUpSamples = 2;
constexpr qint64 growthToleranceKb = 4096;
constexpr qint64 spikeToleranceKb = 6144;

qint64 residentKb()
{
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0;
    qint64 resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int visibleScreens() { return int(Form1->isVisible()) + int(Form2->isVisible()) + int(Form3->isVisible()); }

// One session: a ticker sends one random event a millisecond, from inside rounds too.
class Session : public QObject {
public:
    Session(std::mt19937 &random, int budget, bool musicAllowed)
        : m_random(random)
        , m_budget(budget)
        , m_musicAllowed(musicAllowed)
    {
        m_ticker.setInterval(1);
        m_ticker.setTimerType(Qt::PreciseTimer);
        connect(&m_ticker, &QTimer::timeout, this, [this] { step(); });
        // Error boxes are nobody's to answer here: note them and close them.
        m_watchdog.setInterval(50);
        connect(&m_watchdog, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                failures << QStringLiteral("error box: ") + box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
    }

    void run()
    {
        m_ticker.start();
        m_watchdog.start();
        QApplication::exec();
    }

    int events = 0;
    int rounds = 0;
    int hitsTyped = 0;
    bool exited = false;
    QStringList failures;
    std::function<void()> everyEvent;

private:
    int chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    template <typename T> T pick(std::initializer_list<T> items)
    {
        return *(items.begin() + chance(int(items.size())));
    }

    void step()
    {
        if (exited || m_ending)
            return; // the loop ends once the running actions return
        if (events == m_budget) {
            m_ending = true;
            QCoreApplication::exit(0);
            return;
        }
        ++events;
        if (Form1->isVisible())
            onGame();
        else if (Form3->isVisible())
            onTutorial();
        else
            onMenu();
        if (!m_musicAllowed)
            Form2->CheckBox1->setChecked(false);
        if (!exited && visibleScreens() != 1)
            failures << QStringLiteral("%1 screens visible after event %2").arg(visibleScreens()).arg(events);
        if (everyEvent)
            everyEvent();
    }

    // A point of one of the count field's arrows, in the field.
    static QPoint arrowOf(bool up)
    {
        const platform::Rect r = Form2->SpinEdit1->geometry();
        const platform::looks::SpinParts parts = platform::looks::spinParts({r.width, r.height});
        const platform::Rect arrow = up ? parts.up : parts.down;
        return QPoint(arrow.left + arrow.width / 2, arrow.top + arrow.height / 2);
    }

    void onMenu()
    {
        switch (chance(20)) {
        case 0:
        case 1:
            return press(*Form2->SpeedButton1); // ДАЛЬШЕ
        case 2:
            return press(*Form2->SpeedButton3); // УЧЕБНИК
        case 3:
            return press(*Form2->SpeedButton2); // ВЫХОД
        case 4:
        case 5:
            return press(*pick<platform::Control *>({Form2->RadioButton1.get(), Form2->RadioButton2.get(),
                                                     Form2->RadioButton3.get(), Form2->RadioButton4.get()}));
        case 6:
            return press(*Form2->CheckBox1);
        case 7:
        case 8:
            return press(*Form2->SpinEdit1, arrowOf(chance(2) != 0));
        case 9:
        case 10:
        case 11:
            return typeInto(*Form2->SpinEdit1, QStringLiteral("0123-+$x ,a\b"));
        case 12:
        case 13:
            return keyToFocus();
        default:
            return clickSomewhere(*Form2);
        }
    }

    void onGame()
    {
        switch (chance(20)) {
        case 0:
        case 1:
        case 2:
            return press(*Form1->SpeedButton2); // НАЧАТЬ
        case 3:
            return press(*Form1->SpeedButton1); // НАЗАД
        case 4:
            return press(*Form1->SpeedButton3); // ВЫХОД
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
            if (!qs(Form1->Edit2->text()).isEmpty()) {
                ++hitsTyped;
                typeText(Form1->Edit1, chance(2) ? qs(Form1->Edit2->text()) : qs(Form1->Edit2->text()).toLower());
            }
            return;
        case 11:
        case 12:
        case 13:
            return typeInto(*Form1->Edit1, QStringLiteral("abqxyzАБЯяё1 \b"));
        case 14:
            return keyToFocus();
        default:
            return clickSomewhere(*Form1);
        }
    }

    void onTutorial()
    {
        if (chance(3) == 0)
            press(*Form3->SpeedButton1);
        else
            clickSomewhere(*Form3);
    }

    // A left click on a control, as the player makes it, at a point of it (its middle when
    // none is given). Start runs its round from a timer of its own, so this ticker keeps
    // sending events into the running round.
    void press(const platform::Control &control, QPoint at = {-1, -1})
    {
        const platform::Rect r = platform::controls::screenRect(control);
        if (!control.isVisible() || !control.screen().isVisible() || !platform::controls::describe(control).state.shown)
            return;
        if (at.x() < 0)
            at = QPoint(r.width / 2, r.height / 2);
        if (&control == Form1->SpeedButton3.get() || &control == Form2->SpeedButton2.get()) {
            if (chance(40) != 0)
                return; // sessions should last a while
            exited = true;
        }
        QWidget *screen = window(control.screen());
        const QPoint inWindow(r.left + at.x(), r.top + at.y());
        if (&control == Form1->SpeedButton2.get()) {
            QTimer::singleShot(0, this, [this, screen, inWindow] {
                if (Form2->letterCount() > 3)
                    Form2->SpinEdit1->setText(std::to_string(1 + chance(3)));
                if (Form1->isVisible() && Form1->SpeedButton2->isVisible() && !exited && !m_ending) {
                    ++rounds;
                    QTest::mouseClick(screen, Qt::LeftButton, {}, inWindow);
                }
            });
            return;
        }
        if (QWidget *own = platform::qt::nativeWidget(control))
            QTest::mouseClick(own, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(screen, Qt::LeftButton, {}, inWindow);
    }

    // A click anywhere on the screen, with either button; left clicks on controls work them.
    void clickSomewhere(const platform::Screen &shown)
    {
        QWidget *screen = window(shown);
        const QPoint p(chance(800), chance(600));
        QWidget *target = screen->childAt(p);
        if (!target)
            target = screen;
        const QPoint local = target->mapFrom(screen, p);
        platform::Control *under = platform::controls::controlAt(shown, platform::Point{p.x(), p.y()});
        if (chance(4) == 0) {
            QTest::mouseClick(target, Qt::RightButton, {}, local);
        } else if (under && target == screen && dynamic_cast<platform::PictureButton *>(under)) {
            const platform::Rect r = platform::controls::screenRect(*under);
            press(*under, QPoint(p.x() - r.left, p.y() - r.top));
        } else {
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
        }
    }

    void typeInto(const platform::Control &control, const QString &characters)
    {
        if (!control.isVisible() || !control.screen().isVisible())
            return;
        const QChar c = characters.at(chance(int(characters.size())));
        QWidget *target = platform::qt::nativeWidget(control);
        if (!target) {
            // A drawn field takes the keys through its window once it has the focus.
            const_cast<platform::Control &>(control).setFocus();
            target = window(control.screen());
        }
        if (c == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            typeText(target, QString(c));
    }

    // Focus moves and presses on whatever has the focus; never Alt+F4 or Escape.
    void keyToFocus()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !focus->isVisible())
            return;
        QTest::keyClick(focus, pick({Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space,
                                     Qt::Key_Home, Qt::Key_End, Qt::Key_Delete, Qt::Key_Return}));
    }

    std::mt19937 &m_random;
    const int m_budget;
    const bool m_musicAllowed;
    bool m_ending = false;
    QTimer m_ticker;
    QTimer m_watchdog;
};

} // namespace

class TstSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        // Music without a sound device, when there is a SoundFont to play it with.
        platform::preloadPlatformMidiBackend();
        QVERIFY(m_tunes.isValid());
        QVERIFY(QDir::setCurrent(m_tunes.path()));
        for (const char *tune : {"7.mid", "12.mid"})
            QVERIFY(QFile::copy(QStringLiteral(KORVALEN_SOURCE_DIR "/assets/") + tune, tune));
    }

    void randomEventsAcrossAllScreens()
    {
        const bool musicAllowed = !platform::SoundFont::findInstalled().empty();
        std::mt19937 random(20240615);
        QList<qint64> samples;
        bool sampleDue = false;
        int events = 0;
        int sessions = 0;
        int exits = 0;
        int rounds = 0;
        int hitsTyped = 0;
        while (events < totalEvents) {
            createScreens({m_music.factory()});
            Form2->CheckBox1->setChecked(false);
            chooseSettings(true, true, QStringLiteral("1"));
            Session session(random, std::min(eventsPerSession, totalEvents - events), musicAllowed);
            // A tune's synthesizer holds tens of megabytes while it is open and gives them back
            // when closed: memory is sampled with no player open, so that samples compare.
            session.everyEvent = [&] {
                if ((events + session.events) % sampleEvery == 0)
                    sampleDue = true;
                if (sampleDue && !m_music.watch().anyOpen()) {
                    samples << residentKb();
                    sampleDue = false;
                }
            };
            session.run();
            destroyScreens();

            QVERIFY2(session.failures.isEmpty(), qPrintable(session.failures.join(QLatin1Char('\n'))));
            events += session.events;
            rounds += session.rounds;
            hitsTyped += session.hitsTyped;
            exits += int(session.exited);
            ++sessions;
        }
        qInfo("%d events in %d sessions, %d exits, %d rounds, %d letters typed; RSS (kB) per %d events: %s", events,
              sessions, exits, rounds, hitsTyped, sampleEvery, qPrintable([&] {
                  QStringList list;
                  for (qint64 kb : samples)
                      list << QString::number(kb);
                  return list.join(QLatin1Char(' '));
              }()));
        QVERIFY(exits > 0);
        QVERIFY(rounds > 0);

        if (underAddressSanitizer)
            return;
        // A surface held across one sample adds about 2.7 MB to that sample alone, at most twice
        // over; a leak stays in every later sample. So growth is allowed in one sample up to
        // spikeToleranceKb, and in two samples in a row up to growthToleranceKb.
        QVERIFY(samples.size() > warmUpSamples + 2);
        for (qsizetype i = warmUpSamples + 1; i < samples.size(); ++i) {
            const qint64 grown = samples[i] - samples[warmUpSamples];
            QVERIFY2(
                grown <= spikeToleranceKb,
                qPrintable(QStringLiteral("RSS grew from %1 kB to %2 kB").arg(samples[warmUpSamples]).arg(samples[i])));
            const qint64 held = std::min(samples[i - 1], samples[i]);
            QVERIFY2(held - samples[warmUpSamples] <= growthToleranceKb,
                     qPrintable(QStringLiteral("RSS grew from %1 kB to %2 kB and stayed there")
                                    .arg(samples[warmUpSamples])
                                    .arg(held)));
        }
    }

private:
    TestMusic m_music;
    QTemporaryDir m_tunes;
};

QTEST_MAIN(TstSoak)
#include "tst_soak.moc"
