// These run under with_ports.py, which provides the two ports.

#include "serial/comm.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace ze {
namespace {

// Bytes written to the first port come back to it; nobody takes what is written to the second.
constexpr char kEchoingPort[] = R"(\\.\COM1)";
constexpr char kUnreadPort[] = R"(\\.\COM2)";

std::string Noise(size_t count) {
    // The generator starts from its default seed, so a failing run can be repeated with the same
    // bytes.
    std::minstd_rand random;
    std::string bytes(count, 0);
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Handles no message, so a notification stays on its way.
bool Eventually(const std::function<bool()>& condition) {
    // The sleeps alone allow some twenty seconds, and a condition that comes true earlier ends the
    // wait at once.
    for (int attempt = 0; attempt < 20'000; ++attempt, Sleep(1)) {
        if (condition()) return true;
    }
    return false;
}

void Pump() {
    // Messages sent from another thread are delivered inside PeekMessageA itself, so the window
    // can be notified even when the loop body does not run.
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
}

bool PumpUntil(const std::function<bool()>& condition) {
    return Eventually([&] { return Pump(), condition(); });
}

class Comm : public testing::Test {
protected:
    void SetUp() override {
        // The port was opened by the member's initializer, so this is the first place where a
        // failure can be reported.
        ASSERT_NE(nComm, kNoComm);
        ASSERT_TRUE(SETCOMMSTATE(nComm, BUILDCOMMDCB("115200,N,8,2").value()));
        // The pointer to the test has to be stored before the procedure is swapped, since
        // Procedure follows it on a notification.
        SetWindowLongPtrA(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
    }
    // Some tests have closed the port already, so a second CLOSECOMM must do no harm.
    void TearDown() override { CLOSECOMM(nComm); }

    void Take(size_t most) {
        std::string buffer(most, ' ');
        // Only the count that READCOMM returns is appended; the rest of the buffer is still
        // blanks.
        received.append(buffer, 0, READCOMM(nComm, buffer));
    }

    size_t InDriver() const {
        COMSTAT status{};
        // The driver's queue holds what the ring has not yet taken, so this count shows when the
        // ring is full.
        COMMGETERRORS(nComm, &status);
        return status.cbInQue;
    }

    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_COMMNOTIFY) return DefWindowProcA(hWnd, message, wParam, lParam);
        auto& test = *reinterpret_cast<Comm*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        EXPECT_EQ(static_cast<CommId>(wParam), test.nComm);
        EXPECT_EQ(lParam, 1);
        ++test.notifications;
        test.onNotify();
        return 0;
    }

    const CommId nComm = OPENCOMM(kEchoingPort);
    std::string received;
    int notifications = 0;
    std::function<void()> onNotify = [this] { Take(1000); };
    const UniqueWindow window{
        CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
};

TEST_F(Comm, BytesWaitBehindAFullRingAndAllArriveWithoutAFurtherOne) {
    const std::string sent = Noise(5000);
    ASSERT_EQ(WRITECOMM(nComm, sent), sent.size());
    // The wait ends when the ring is full and the rest of the echo sits in the driver. From then
    // on no new byte arrives that could start things moving again.
    ASSERT_TRUE(Eventually([&] { return InDriver() == sent.size() - Ring::kCapacity; }));

    // Taking seven bytes at a time leaves data behind after each notification, so further ones
    // have to follow without a new arrival.
    onNotify = [this] { Take(7); };
    ASSERT_TRUE(ENABLECOMMNOTIFICATION(nComm, window.get()));
    EXPECT_TRUE(PumpUntil([&] { return received.size() >= sent.size(); }));
    EXPECT_EQ(received, sent);
}

TEST_F(Comm, WithoutAWindowTheRingCanBePolled) {
    ENABLECOMMNOTIFICATION(nComm, window.get());
    // A null window switches notifications off again; the count of 0 at the end proves it.
    ENABLECOMMNOTIFICATION(nComm, nullptr);
    std::string untouched = "kept";
    EXPECT_EQ(READCOMM(nComm, untouched), 0u);
    EXPECT_EQ(untouched, "kept");

    const std::string sent = Noise(5000);
    WRITECOMM(nComm, sent);
    ASSERT_TRUE(Eventually([&] { return InDriver() == sent.size() - Ring::kCapacity; }));
    EXPECT_TRUE(PumpUntil([&] { return Take(4096), received.size() >= sent.size(); }));
    EXPECT_EQ(received, sent);
    EXPECT_EQ(notifications, 0);
}

TEST_F(Comm, AWindowThatTakesNothingIsToldOncePerArrival) {
    onNotify = [] {};
    ENABLECOMMNOTIFICATION(nComm, window.get());
    for (int sent = 1; sent <= 20; ++sent) {
        WRITECOMM(nComm, "x");
        // The next byte is sent only after the last was announced, so arrivals cannot merge. The
        // wait accepts more than enough, and the exact count below catches a repeat.
        ASSERT_TRUE(PumpUntil([&] { return notifications >= sent; }));
    }
    EXPECT_EQ(notifications, 20);
}

TEST_F(Comm, ClosesWhileANotificationIsOnItsWay) {
    ENABLECOMMNOTIFICATION(nComm, window.get());
    WRITECOMM(nComm, "x");
    // The high word tells that a sent message is waiting in this thread's queue. Eventually does
    // not pump, so it is still undelivered when the port closes, and the later Pump must not read
    // from the closed port.
    ASSERT_TRUE(Eventually([] { return HIWORD(GetQueueStatus(QS_SENDMESSAGE)) != 0; }));
    CLOSECOMM(nComm);
    Pump();
    EXPECT_EQ(received, "");
}

TEST_F(Comm, ClosesInsideItsOwnNotification) {
    // Closing from inside the handler must not wait for that same notification to finish, or
    // neither would ever return.
    onNotify = [this] { CLOSECOMM(nComm); };
    ENABLECOMMNOTIFICATION(nComm, window.get());
    WRITECOMM(nComm, "x");
    ASSERT_TRUE(PumpUntil([&] { return notifications == 1; }));
    EXPECT_EQ(WRITECOMM(nComm, "x"), 0u);
}

TEST(CommWrite, OnAStuckLineGivesUpAndAnswersWhatWentOut) {
    const CommId nComm = OPENCOMM(kUnreadPort);
    ASSERT_TRUE(SETCOMMSTATE(nComm, BUILDCOMMDCB("115200,N,8,2").value()));
    const std::string block = Noise(32767);
    size_t written = 0;
    // Blocks are written until one goes out only in part, which happens once the buffers on the
    // way are full. The 100 attempts, over three million bytes, keep the loop from running
    // forever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (written = WRITECOMM(nComm, block); written != block.size()) break;
    }
    EXPECT_LT(written, block.size());
    EXPECT_GT(written, 0u);
    // A line that does not drain gives a short count; it does not mark the port as failed.
    EXPECT_FALSE(CommFailure(nComm));
    CLOSECOMM(nComm);
}

TEST(CommOpen, AMissingDeviceIsRefused) { EXPECT_EQ(OPENCOMM(R"(\\.\COM77)"), kNoComm); }

TEST(CommOpen, TheEventMaskStartsAtReceivedCharacters) {
    const UniquePort port = COMMOPENPORT(kEchoingPort, 1024, 128);
    EXPECT_EQ(COMMGETMASK(*port), DWORD{EV_RXCHAR});
    EXPECT_TRUE(COMMSETMASK(*port, EV_CTS));
    EXPECT_EQ(COMMGETMASK(*port), DWORD{EV_CTS});
}

TEST(CommMode, NamesSpeedAndFramingWithoutFlowControl) {
    const DCB dcb = BUILDCOMMDCB("115200,N,8,2").value();
    EXPECT_EQ(dcb.BaudRate, 115200u);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
    // With flow control off, neither a received control character nor a handshake line can hold
    // back the output.
    EXPECT_FALSE(dcb.fInX || dcb.fOutX || dcb.fOutxCtsFlow || dcb.fOutxDsrFlow);
    EXPECT_FALSE(BUILDCOMMDCB("fast"));
}

}  // namespace
}  // namespace ze
