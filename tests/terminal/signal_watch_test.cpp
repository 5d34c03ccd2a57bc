/*
 * Raises signals in the test process and checks what a SignalWatch notes, when its descriptor is
 * readable, and which handlers stand before, during and after its life. Small helpers install and
 * read handlers and poll the descriptor without waiting. A watch puts the old handlers back when
 * it is destroyed, so the scope that holds it decides when they return.
 */
#include "terminal/signal_watch.hpp"

#include <poll.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <array>
#include <csignal>

namespace guerrero {
namespace {

constexpr std::array<int, 4> ending_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// The fixture saves and restores exactly these signals, so a signal that a test gives a new
// handler must be listed here.
constexpr std::array<int, 6> watched_signals = {SIGINT,  SIGTERM,  SIGHUP,
                                                SIGQUIT, SIGWINCH, SIGTSTP};

using Handler = void (*)(int);

// This is the type a signal handler may write while ordinary code reads it.
volatile std::sig_atomic_t last_signal_seen = 0;

void see_signal(int signal_number) {
  last_signal_seen = signal_number;
}

void handle(int signal_number, Handler handler) {
  // The empty braces zero sa_flags, so the handler stays installed after a signal arrives instead
  // of falling back to the default.
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
}

// SIG_DFL and SIG_IGN come back as values of this type too, so tests compare them like any other
// handler.
Handler handler_of(int signal_number) {
  struct sigaction current {};
  ::sigaction(signal_number, nullptr, &current);
  return current.sa_handler;
}

bool readable(int descriptor) {
  pollfd watched{descriptor, POLLIN, 0};
  // The zero timeout makes poll answer at once. It can also return 1 for an error or a hang-up, so
  // POLLIN is checked separately.
  return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

// The signals are raised in this very process. Each test leaves the
// handlers as it found them, whatever it did to them or failed on, so that
// no test changes what a signal does in the tests after it.
class SignalWatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (std::size_t i = 0; i < watched_signals.size(); ++i) {
      ::sigaction(watched_signals[i], nullptr, &saved_[i]);
    }
  }
  // This runs after the test body's locals are destroyed, so a watch has already ended by then,
  // and it runs after a failed ASSERT as well.
  void TearDown() override {
    for (std::size_t i = 0; i < watched_signals.size(); ++i) {
      ::sigaction(watched_signals[i], &saved_[i], nullptr);
    }
  }

private:
  std::array<struct sigaction, watched_signals.size()> saved_{};
};

TEST_F(SignalWatchTest, NotesAnEndingSignalInsteadOfEnding) {
  for (const int signal_number : ending_signals) {
    SCOPED_TRACE(signal_number);
    const auto watch = SignalWatch::start();
    ASSERT_NE(watch, nullptr);
    // raise returns only after the handler has run, so the signal can be taken at once without
    // waiting.
    std::raise(signal_number);
    const SignalWatch::Noted noted = watch->take();
    EXPECT_EQ(noted.ending_signal, signal_number);
    EXPECT_FALSE(noted.resized);
  }
}

TEST_F(SignalWatchTest, NotesAResizeAndAStopEachApart) {
  const auto watch = SignalWatch::start();
  ASSERT_NE(watch, nullptr);
  std::raise(SIGWINCH);
  const SignalWatch::Noted resized = watch->take();
  EXPECT_EQ(resized.ending_signal, 0);
  EXPECT_TRUE(resized.resized);
  EXPECT_FALSE(resized.stop_asked);
  std::raise(SIGTSTP);
  // The earlier take used up the resize, so only the stop may show here.
  const SignalWatch::Noted stopped = watch->take();
  EXPECT_EQ(stopped.ending_signal, 0);
  EXPECT_FALSE(stopped.resized);
  EXPECT_TRUE(stopped.stop_asked);
}

TEST_F(SignalWatchTest, GivesTheFirstOfSeveralEndingSignalsAndAnyResize) {
  const auto watch = SignalWatch::start();
  ASSERT_NE(watch, nullptr);
  // SIGTERM comes before SIGINT and SIGHUP, so it is the one reported; the two SIGWINCH merge into
  // one flag.
  for (const int signal_number : {SIGTERM, SIGWINCH, SIGINT, SIGHUP, SIGWINCH}) {
    std::raise(signal_number);
  }
  const SignalWatch::Noted noted = watch->take();
  EXPECT_EQ(noted.ending_signal, SIGTERM);
  EXPECT_TRUE(noted.resized);
}

TEST_F(SignalWatchTest, ItsDescriptorIsReadableWhileASignalWaitsToBeTaken) {
  const auto watch = SignalWatch::start();
  ASSERT_NE(watch, nullptr);
  EXPECT_FALSE(readable(watch->descriptor()));
  std::raise(SIGWINCH);
  EXPECT_TRUE(readable(watch->descriptor()));
  // Taking must also empty the descriptor, or a poll loop would keep waking with nothing to
  // handle.
  watch->take();
  EXPECT_FALSE(readable(watch->descriptor()));
  const SignalWatch::Noted again = watch->take();
  EXPECT_EQ(again.ending_signal, 0);
  EXPECT_FALSE(again.resized);
}

TEST_F(SignalWatchTest, PutsThePreviousHandlersBackWhenItEnds) {
  for (const int signal_number : watched_signals) {
    // A handler of the test's own tells a true restoration apart from a mere reset to SIG_DFL.
    handle(signal_number, see_signal);
  }
  {
    const auto watch = SignalWatch::start();
    ASSERT_NE(watch, nullptr);
    for (const int signal_number : watched_signals) {
      ASSERT_NE(handler_of(signal_number), see_signal);
    }
  }
  for (const int signal_number : watched_signals) {
    SCOPED_TRACE(signal_number);
    EXPECT_EQ(handler_of(signal_number), see_signal);
    // Raising the signal shows that the restored handler works. The numbers differ, so the value
    // left by the previous pass cannot satisfy the check.
    std::raise(signal_number);
    EXPECT_EQ(last_signal_seen, signal_number);
  }
}

// Whoever started the program with nohup wants it to outlive the terminal.
TEST_F(SignalWatchTest, LeavesAnIgnoredEndingSignalIgnored) {
  for (const int signal_number : ending_signals) {
    SCOPED_TRACE(signal_number);
    handle(signal_number, SIG_IGN);
    {
      const auto watch = SignalWatch::start();
      ASSERT_NE(watch, nullptr);
      EXPECT_EQ(handler_of(signal_number), SIG_IGN);
      // An ignored signal is discarded, so the process goes on and the watch has nothing to note.
      std::raise(signal_number);
      EXPECT_EQ(watch->take().ending_signal, 0);
    }
    EXPECT_EQ(handler_of(signal_number), SIG_IGN);
  }
}

// A resize matters to the screen even when the resize signal came ignored.
TEST_F(SignalWatchTest, WatchesTheResizeSignalEvenWhenItWasIgnored) {
  handle(SIGWINCH, SIG_IGN);
  {
    const auto watch = SignalWatch::start();
    ASSERT_NE(watch, nullptr);
    std::raise(SIGWINCH);
    EXPECT_TRUE(watch->take().resized);
  }
  EXPECT_EQ(handler_of(SIGWINCH), SIG_IGN);
}

TEST_F(SignalWatchTest, WithoutAPipeItDoesNotStartAndLeavesTheHandlersAlone) {
  handle(SIGINT, see_signal);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  rlimit no_descriptors = limit;
  // Only the soft limit drops, so it can be raised again without privileges. Open descriptors keep
  // working, but a pipe can get no new ones.
  no_descriptors.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &no_descriptors), 0);
  const auto watch = SignalWatch::start();
  // The limit goes back before the results are checked, so that reporting and later tests can open
  // files again.
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  EXPECT_EQ(watch, nullptr);
  EXPECT_EQ(handler_of(SIGINT), see_signal);
}

} // namespace
} // namespace guerrero
