// The built liborvex.so loaded as a client program loads it: exactly the 25
// functions, one-byte bools, and a load whose blocks cannot be mapped.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/shared_layout.h"
#include "tests/support/external_control.h"

namespace {

namespace q = shm::quorra;

// Owns a dlopen handle and closes it when destroyed. Get casts the symbol dlsym finds to the
// function type named by F; dlsym gives null for a name the library does not export.
class LoadedLibrary {
public:
    // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here instead of at
    // a later call. RTLD_LOCAL keeps the library's symbols out of lookups made by later loads.
    LoadedLibrary() : handle_(dlopen(LUMETRA_TEST_LIBORVEX, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedLibrary() {
        if (handle_) dlclose(handle_);
    }
    bool Loaded() const { return handle_ != nullptr; }
    template <class F>
    F* Get(const char* name) {
        return reinterpret_cast<F*>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

// The names a client program looks up; each must resolve to a non-null symbol.
constexpr const char* kExports[] = {
    "SetLibWave", "SetSweep",   "SetGen",     "StopGen",    "StartGen",   "ReadCh2",    "ReadCh1",
    "DataReady",  "Coupling2",  "Coupling1",  "TrgEdge",    "TrgSource",  "TrgLevel",   "TrgOn",
    "YPosition2", "YPosition1", "SingleOn",   "RunOn",      "Time",       "Voltage2",   "Voltage1",
    "Stop_Orvex", "Start_Orvex", "Show_Orvex", "GetSettings"};

TEST(LoadedOrvexLibrary, ExportsTheFunctionsAndDrivesTheBlocks) {
    LoadedLibrary lib;
    ASSERT_TRUE(lib.Loaded()) << dlerror();
    for (const char* name : kExports) EXPECT_NE(lib.Get<void>(name), nullptr) << name;
    // Nothing of the implementation is reachable.
    EXPECT_EQ(lib.Get<void>("_ZN5orvex11ThousandthsEf"), nullptr);
    EXPECT_EQ(lib.Get<void>("_ZN3shm11SharedBlock4OpenENS_7BlockIdE"), nullptr);

    // The test's own mapping of the same blocks, so it can read back the slots the library writes.
    test::PeerBlocks peer;
    // Floats arrive as thousandths: 1000.0f becomes 1000000 and 2.5f becomes 2500.
    lib.Get<void(std::int32_t, float, float)>("SetGen")(1, 1000.0f, 2.5f);
    EXPECT_EQ(peer.fenrix.Get(1), 1);
    EXPECT_EQ(peer.fenrix.Get(2), 1000000);
    EXPECT_EQ(peer.fenrix.Get(3), 2500);
    EXPECT_EQ(peer.fenrix.Get(5), 67);

    // A bool argument: any nonzero byte is 1.
    lib.Get<void(std::uint8_t)>("TrgOn")(0x80);
    EXPECT_EQ(peer.quorra.Get(q::kCommand), 8);
    EXPECT_EQ(peer.quorra.Get(q::kValue), 1);
    lib.Get<void(std::uint8_t)>("Show_Orvex")(0);
    EXPECT_EQ(peer.quorra.Get(q::kCommand), 14);
    EXPECT_EQ(peer.quorra.Get(q::kValue), 0);
    lib.Get<void(std::int32_t)>("Time")(12);
    EXPECT_EQ(peer.quorra.Get(q::kCommand), 3);
    EXPECT_EQ(peer.quorra.Get(q::kValue), 12);

    // Bool results are exactly 0 or 1.
    peer.dso.Set(shm::dso::kDataReady, 1);
    EXPECT_EQ(lib.Get<std::uint8_t()>("DataReady")(), 1);
    std::int32_t buffer[4099];
    lib.Get<void(std::int32_t*)>("ReadCh1")(buffer);
    // Reading channel 1 clears the ready flag that the test set.
    EXPECT_EQ(lib.Get<std::uint8_t()>("DataReady")(), 0);
    // Only status[0] is set. GetSettings returns 0 and leaves the buffer untouched, so the -1
    // survives.
    std::int32_t status[11] = {-1};
    EXPECT_EQ(lib.Get<std::uint8_t(std::int32_t*)>("GetSettings")(status), 0);
    EXPECT_EQ(status[0], -1);
    // A null name and a null buffer must return without crashing.
    lib.Get<void(float, float, const char*)>("SetLibWave")(1.0f, 1.0f, nullptr);
    lib.Get<void(std::int32_t*)>("ReadCh2")(nullptr);
}

// A suffix containing a slash makes mapping fail. The load still succeeds, one line goes to
// stderr, and each export returns 0 or does nothing.
TEST(LoadedOrvexLibrary, BlocksThatCannotBeMappedLeaveEveryExportIdle) {
    // An unset variable comes back as an empty one, not as unset.
    const std::string saved = std::getenv("LUMETRA_SHM_SUFFIX") ? std::getenv("LUMETRA_SHM_SUFFIX") : "";
    setenv("LUMETRA_SHM_SUFFIX", "no/such", 1);
    testing::internal::CaptureStderr();
    {
        LoadedLibrary lib;
        ASSERT_TRUE(lib.Loaded()) << dlerror();
        // The message comes from the load itself, so the capture must begin before the library is
        // constructed.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error creating memory mapped file\n");
        EXPECT_EQ(lib.Get<std::uint8_t()>("Start_Orvex")(), 0);
        EXPECT_EQ(lib.Get<std::uint8_t()>("DataReady")(), 0);
        std::int32_t status[11];
        EXPECT_EQ(lib.Get<std::uint8_t(std::int32_t*)>("GetSettings")(status), 0);
        lib.Get<void(std::int32_t)>("Voltage1")(2);
        lib.Get<void()>("Stop_Orvex")();
    }
    setenv("LUMETRA_SHM_SUFFIX", saved.c_str(), 1);
}

}  // namespace
