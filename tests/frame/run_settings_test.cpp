// The settings of a run: keys, defaults, widths and conversions.
#include <gtest/gtest.h>

#include "frame/run_settings.h"
#include "platform/data/tables/settings.h"
#include "platform/veks/call_log.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

class FrameRunSettings : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    GLO.TIPO_NOM = "01";
    GLO.CLASE_NOM = "Q1";
  }
  void TearDown() override {
    veks::setCallLog(false);
    veks::clearCallLog();
    veks::invalidateRunCaches();
    test::DbTest::TearDown();
  }
  static void store(const char* key, const char* value) {
    VSV.clear();
    VSV.CLAVE = key;
    VSV.VALOR = value;
    ASSERT_EQ(VSV.add(), data::kNoError);
  }
  RunContext ctx{""};
};

TEST_F(FrameRunSettings, TheTableReadsSixtySettingsInOrder) {
  const auto& t = runSettings();
  ASSERT_EQ(t.size(), 60u);
  for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].number, static_cast<int>(i + 1));
  veks::setCallLog(true);
  readRunSettings(ctx, 2, 59);
  auto calls = veks::callLog();
  std::vector<std::string> keys;
  for (const auto& c : calls)
    if (c.name == "LEERVSV") {
      keys.push_back(c.args.at(0));
      EXPECT_EQ(c.args.at(1), "0");  // the flag byte is always 0
      EXPECT_EQ(c.args.at(5), "");
      EXPECT_EQ(c.args.at(6), "");
    }
  ASSERT_EQ(keys.size(), 58u);
  EXPECT_EQ(keys.front(), "Lqe:CtlAntg");
  EXPECT_EQ(keys[44], "Liq:CajaCFF01Q1");  // number 46: built with the payroll type and class
  EXPECT_EQ(keys.back(), "Liq:CtrolVacDin");
}

TEST_F(FrameRunSettings, DefaultsWhenNothingIsStored) {
  readRunSettings(ctx, 1, 60);
  EXPECT_EQ(LIQ.DEBUGTIME, 0);
  EXPECT_EQ(ctx.LOC.CTLANTG, "N");
  EXPECT_EQ(ctx.LOC.LIQNORMAL, "S");
  EXPECT_EQ(ctx.LOC.SOLOLQD, "S");
  EXPECT_TRUE(ctx.LOC.MNJALIAS.blank());
  EXPECT_EQ(ctx.LOC.DEBUG, 0);
  EXPECT_EQ(ctx.LOC.DIASVCMTCTR, 0);
  EXPECT_EQ(ctx.LOC.LIMITERETIRO, 90);
  EXPECT_EQ(ctx.LOC.VALIDACPTSS, "LQ67S");
  EXPECT_EQ(ctx.LOC.TNNV_REMISION, "ADC_QUIRAN");
  EXPECT_EQ(LIQ.CICLOXESTADO, "S");
  EXPECT_EQ(ctx.LOC.FORMATF, "@D12");
  EXPECT_EQ(LIQ.TOPEHEDIA, 0);
  EXPECT_EQ(LIQ.FACTORJORNADA, "S");
  // "Sys:TNMHrs_JOR" unset: a part-timer's day is the payroll type's (the route), not 8 hours.
  EXPECT_TRUE(ctx.LOC.TNMHRS_JOR_FROM_TYPE);
  EXPECT_EQ(ctx.LOC.SYS_TNMHRS_JOR, 0.0);
  EXPECT_EQ(MOD.CPAGPERVAC, "N");
  EXPECT_EQ(LIQ.N_CON_PER, 0);
}

TEST_F(FrameRunSettings, StoredValuesWithTheirConversions) {
  struct Case {
    const char* key;
    const char* stored;
  };
  store("Liq:Debug", "257");          // a byte switch keeps the low byte: 257 -> 1
  store("liq:DiasVcmtCtr", "15.9");   // int32: whole part 15
  store("TNLG:limiteRetiro", "abc");  // not a number: 0
  store("Liq:Anticipos", "SIEMPRE");  // width 4: "SIEM"
  store("Sys:TNMHrs_JOR", "7.5");
  store("LIQ:TOPEHEPRD", "48");
  store("Liq:CajaCFF01Q1", "S");
  store("Liq:CajaCFF", "X");          // the key without the payroll is another setting
  store("liq:ctrolret", "S");         // keys match without regard to case
  readRunSettings(ctx, 1, 60);
  EXPECT_EQ(ctx.LOC.DEBUG, 1);
  EXPECT_EQ(ctx.LOC.DIASVCMTCTR, 15);
  EXPECT_EQ(ctx.LOC.LIMITERETIRO, 0);
  EXPECT_EQ(ctx.LOC.MNJANTICIPO, "SIEM");
  EXPECT_EQ(ctx.LOC.SYS_TNMHRS_JOR, 7.5);
  EXPECT_FALSE(ctx.LOC.TNMHRS_JOR_FROM_TYPE);
  EXPECT_EQ(LIQ.TOPEHEPRD, 48);
  EXPECT_EQ(LIQ.CAJACFF, "S");
  EXPECT_EQ(ctx.LOC.CTROLRET, "S");
}

}  // namespace
}  // namespace tobra::frame
