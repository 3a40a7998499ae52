// The 26 fixed restriction procedures. Each is named RT and three letters that give its rule:
// what happens when the employee leaves on vacation in the period (D days, N nothing, P payroll
// periods paid in advance, T total, V N times), whether the value counts while the employee is
// away (S yes, N no) and what happens on the return (C whole, N nothing, P proportional, I loan
// interest); a few depart from their letters, as their table rows say (fixed_procedure.h).
//
// Each takes no arguments and returns nothing. Called by the restriction call (RCALL) once for
// the employee's vacation situation, or once per spell when the employee has several, each
// decides for the state in GLO:W_VAC whether the concept value counts and with what value
// (left in GLO:W_VLR_LIQ), clears the write flag GLO:STRING when it does not count (RTPNN
// never does), and adds exactly one entry to QRCALL with its verdict.
#pragma once

namespace tobra::restriction {

void RTDNC();
void RTDNN();
void RTDNP();
void RTDSC();
void RTDSN();
void RTDSP();
void RTNNC();
void RTNNN();
void RTNNP();
void RTNSC();
void RTNSN();
void RTNSP();
void RTPNC();
void RTPNI();
void RTPNN();
void RTPNP();
void RTPSC();
void RTPSN();
void RTPSP();
void RTTNP();
void RTVNC();
void RTVNN();
void RTVNP();
void RTVSC();
void RTVSN();
void RTVSP();

}  // namespace tobra::restriction
