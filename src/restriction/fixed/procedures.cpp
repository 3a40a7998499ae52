// The 26 fixed restriction procedures, each one call of the frame over its row of the rule table
// (RTPNN over its own rules).
#include "restriction/fixed/fixed_procedure.h"
#include "restriction/fixed/fixed_procedures.h"

namespace tobra::restriction {

namespace {

void runFixed(std::string_view name) {
  fixed_detail::FixedProcedure call(*fixed_detail::fixedRule(name));
  call.run();
}

}  // namespace

void RTDNC() { runFixed("RTDNC"); }
void RTDNN() { runFixed("RTDNN"); }
void RTDNP() { runFixed("RTDNP"); }
void RTDSC() { runFixed("RTDSC"); }
void RTDSN() { runFixed("RTDSN"); }
void RTDSP() { runFixed("RTDSP"); }
void RTNNC() { runFixed("RTNNC"); }
void RTNNN() { runFixed("RTNNN"); }
void RTNNP() { runFixed("RTNNP"); }
void RTNSC() { runFixed("RTNSC"); }
void RTNSN() { runFixed("RTNSN"); }
void RTNSP() { runFixed("RTNSP"); }
void RTPNC() { runFixed("RTPNC"); }
void RTPNI() { runFixed("RTPNI"); }
void RTPNP() { runFixed("RTPNP"); }
void RTPSC() { runFixed("RTPSC"); }
void RTPSN() { runFixed("RTPSN"); }
void RTPSP() { runFixed("RTPSP"); }
void RTTNP() { runFixed("RTTNP"); }
void RTVNC() { runFixed("RTVNC"); }
void RTVNN() { runFixed("RTVNN"); }
void RTVNP() { runFixed("RTVNP"); }
void RTVSC() { runFixed("RTVSC"); }
void RTVSN() { runFixed("RTVSN"); }
void RTVSP() { runFixed("RTVSP"); }

void RTPNN() {
  fixed_detail::RtpnnProcedure call;
  call.run();
}

}  // namespace tobra::restriction
