// Typed entries with their matching networks (--match), through the batch as the
// converter runs them: whole texts of each form for an inductive, a capacitive, a
// one-family, a matched, a refused and a failed load, and on a complex Z0.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/batch.h"
#include "tests/support/memory_streams.h"

namespace koberlin::cli {
namespace {

using io::test::StringInput;
using io::test::StringOutput;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunEntries(const std::vector<std::string>& args) {
  const Options options = ParseOptions(args);
  StringInput in("");
  StringOutput out, err;
  const int status = RunBatch(options, in, out, err);
  return {status, out.text, err.text};
}

std::vector<std::string> Joined(std::vector<std::string> options,
                                const std::vector<std::string>& entries) {
  options.insert(options.end(), entries.begin(), entries.end());
  return options;
}

// A form's whole texts for a run of typed entries.
struct WholeText {
  const char* name;  // the test's
  const char* what;
  std::vector<std::string> options;
  std::vector<std::string> entries;
  int status;
  std::string out, err;
};

void PrintTo(const WholeText& c, std::ostream* os) {
  *os << c.what;
}

const WholeText kWholeTexts[] = {
    {"Blocks",
     "blocks: inductive, capacitive, one family, matched, no resistance, overflow",
     {"--from", "z", "--match", "100M", "--velocity-factor", "0.66"},
     {"25 + j30", "20 - j40", "50 + j25", "50", "j50", "1e39"},
     kStatusEntryFailed,
     "Reflection Coefficient: -0.149 + j0.460\n"
     "Return Loss:            6.313 dB + <108.004 degs\n"
     "VSWR:                   2.872 + <108.004 degs\n"
     "Impedance:              25 + j30\n"
     "Match at:               100.000 MHz\n"
     "L-networks:             ranked by the return loss with E24 parts\n"
     "  #  Next to load  Series                Shunt                Loaded Q  E24 series         "
     "   E24 shunt            Return loss                VSWR\n"
     "  1  shunt         inductor 37.325 nH    capacitor 43.547 pF  0.469     inductor 36.000 nH "
     "   capacitor 43.000 pF  41.865 dB - <10.061 degs   1.016 - <10.061 degs\n"
     "  2  shunt         capacitor 67.864 pF   capacitor 19.071 pF  0.469     capacitor 68.000 "
     "pF   capacitor 20.000 pF  35.145 dB - <39.651 degs   1.036 - <39.651 degs\n"
     "  3  series        capacitor 318.310 pF  capacitor 31.831 pF  1.000     capacitor 330.000 "
     "pF  capacitor 33.000 pF  34.529 dB - <80.182 degs   1.038 - <80.182 degs\n"
     "  4  series        capacitor 28.937 pF   inductor 79.577 nH   1.000     capacitor 30.000 "
     "pF   inductor 82.000 nH   27.766 dB - <162.752 degs  1.085 - <162.752 degs\n"
     "Shunt stubs:            distance from the load, then the stub's length\n"
     "  #  Distance                            Open stub                            Short stub\n"
     "  1  0.315 wl  113.457 degs  623.584 mm  0.367 wl   132.156 degs  726.357 mm  0.117 wl    "
     "42.156 degs   231.700 mm\n"
     "  2  0.485 wl  174.547 degs  959.344 mm  0.133 wl   47.844 degs   262.958 mm  0.383 wl    "
     "137.844 degs  757.616 mm\n"
     "Transformers:           a quarter wave of line where the impedance is real\n"
     "  #  At               Distance                            Impedance    Length\n"
     "  1  voltage maximum  0.150 wl  54.002 degs   296.806 mm  84.732 ohms  494.658 mm\n"
     "  2  voltage minimum  0.400 wl  144.002 degs  791.464 mm  29.505 ohms  494.658 mm\n"
     "\n"
     "Reflection Coefficient: -0.077 - j0.615\n"
     "Return Loss:            4.150 dB - <97.125 degs\n"
     "VSWR:                   4.266 - <97.125 degs\n"
     "Impedance:              20 - j40\n"
     "Match at:               100.000 MHz\n"
     "L-networks:             ranked by the return loss with E24 parts\n"
     "  #  Next to load  Series               Shunt                Loaded Q  E24 series          "
     " E24 shunt            Return loss                VSWR\n"
     "  1  shunt         inductor 79.577 nH   inductor 159.155 nH  1.000     inductor 82.000 nH  "
     " inductor 160.000 nH  36.197 dB + <98.938 degs   1.031 + <98.938 degs\n"
     "  2  series        inductor 24.677 nH   inductor 64.975 nH   1.225     inductor 24.000 nH  "
     " inductor 62.000 nH   29.489 dB + <73.767 degs   1.069 + <73.767 degs\n"
     "  3  series        inductor 102.647 nH  capacitor 38.985 pF  1.225     inductor 100.000 nH "
     " capacitor 39.000 pF  27.638 dB + <171.142 degs  1.087 + <171.142 degs\n"
     "  4  shunt         capacitor 31.831 pF  inductor 53.052 nH   1.000     capacitor 33.000 pF "
     " inductor 51.000 nH   24.144 dB + <164.796 degs  1.132 + <164.796 degs\n"
     "Shunt stubs:            distance from the load, then the stub's length\n"
     "  #  Distance                           Open stub                            Short stub\n"
     "  1  0.043 wl  15.602 degs  85.751 mm   0.340 wl   122.312 degs  672.248 mm  0.090 wl    "
     "32.312 degs   177.590 mm\n"
     "  2  0.187 wl  67.273 degs  369.746 mm  0.160 wl   57.688 degs   317.067 mm  0.410 wl    "
     "147.688 degs  811.725 mm\n"
     "Transformers:           a quarter wave of line where the impedance is real\n"
     "  #  At               Distance                            Impedance     Length\n"
     "  1  voltage minimum  0.115 wl  41.437 degs   227.749 mm  24.209 ohms   494.658 mm\n"
     "  2  voltage maximum  0.365 wl  131.437 degs  722.406 mm  103.266 ohms  494.658 mm\n"
     "\n"
     "Reflection Coefficient: 0.059 + j0.235\n"
     "Return Loss:            12.304 dB + <75.964 degs\n"
     "VSWR:                   1.640 + <75.964 degs\n"
     "Impedance:              50 + j25\n"
     "Match at:               100.000 MHz\n"
     "L-networks:             ranked by the return loss with E24 parts\n"
     "  #  Next to load  Series               Shunt                Loaded Q  E24 series          "
     " E24 shunt            Return loss               VSWR\n"
     "  1  series        capacitor 63.662 pF  none                 0         capacitor 62.000 pF "
     " none                 43.477 dB - <89.616 degs  1.013 - <89.616 degs\n"
     "  2  shunt         inductor 39.789 nH   capacitor 25.465 pF  0.500     inductor 39.000 nH  "
     " capacitor 24.000 pF  31.722 dB + <30.514 degs  1.053 + <30.514 degs\n"
     "Shunt stubs:            distance from the load, then the stub's length\n"
     "  #  Distance                            Open stub                            Short stub\n"
     "  1  0.250 wl  90.000 degs   494.658 mm  0.426 wl   153.435 degs  843.308 mm  0.176 wl    "
     "63.435 degs   348.651 mm\n"
     "  2  0.461 wl  165.964 degs  912.169 mm  0.074 wl   26.565 degs   146.007 mm  0.324 wl    "
     "116.565 degs  640.664 mm\n"
     "Transformers:           a quarter wave of line where the impedance is real\n"
     "  #  At               Distance                            Impedance    Length\n"
     "  1  voltage maximum  0.106 wl  37.982 degs   208.756 mm  64.039 ohms  494.658 mm\n"
     "  2  voltage minimum  0.356 wl  127.982 degs  703.413 mm  39.039 ohms  494.658 mm\n"
     "\n"
     "Reflection Coefficient: 0 + j0\n"
     "Return Loss:            400.000 dB + <0 degs\n"
     "VSWR:                   1.000 + <0 degs\n"
     "Impedance:              50\n"
     "Match at:               100.000 MHz\n"
     "Matched already:        the load is Z0: no network needed\n"
     "\n"
     "Reflection Coefficient: 0 + j1.000\n"
     "Return Loss:            0 dB + <90.000 degs\n"
     "VSWR:                   1000000000000.000 + <90.000 degs\n"
     "Impedance:              j50\n"
     "Error:                  the load has no resistance (R <= 0): no lossless network matches "
     "it\n"
     "\n"
     "Reflection Coefficient: \n"
     "Return Loss:            \n"
     "VSWR:                   \n"
     "Impedance:              1e39\n"
     "Error:                  Floating point overflow.\n",
     "koberlin-cli: j50: the load has no resistance (R <= 0): no lossless network matches it\n"
     "koberlin-cli: 1e39: Floating point overflow.\n"},
    {"BlocksOnAComplexZ0",
     "blocks on a complex Z0: no stubs or transformers",
     {"--from", "z", "--z0", "50 - j10", "--match", "100M"},
     {"25 + j30"},
     kStatusOk,
     "Reflection Coefficient: -0.178 + j0.581\n"
     "Return Loss:            4.326 dB + <107.074 degs\n"
     "VSWR:                   4.098 + <107.074 degs\n"
     "Impedance:              25 + j30\n"
     "Match at:               100.000 MHz\n"
     "L-networks:             ranked by the return loss with E24 parts\n"
     "  #  Next to load  Series                Shunt                Loaded Q  E24 series         "
     "   E24 shunt            Return loss                VSWR\n"
     "  1  shunt         inductor 21.410 nH    capacitor 43.547 pF  0.469     inductor 22.000 nH "
     "   capacitor 43.000 pF  37.752 dB + <63.590 degs   1.026 + <63.590 degs\n"
     "  2  series        capacitor 395.983 pF  capacitor 37.929 pF  1.039     capacitor 390.000 "
     "pF  capacitor 39.000 pF  35.351 dB - <106.297 degs  1.035 - <106.297 degs\n"
     "  3  shunt         capacitor 47.577 pF   capacitor 19.071 pF  0.469     capacitor 47.000 "
     "pF   capacitor 20.000 pF  33.874 dB - <37.843 degs   1.041 - <37.843 degs\n"
     "  4  series        capacitor 28.430 pF   inductor 98.615 nH   1.039     capacitor 27.000 "
     "pF   inductor 100.000 nH  24.781 dB - <12.677 degs   1.122 - <12.677 degs\n"
     "Stubs, transformers:    Stubs and quarter-wave transformers need a real Z0\n",
     ""},
    {"Csv",
     "CSV: one family, matched, no resistance, overflow",
     {"--from", "z", "--csv", "--match", "100M"},
     {"50 + j25", "50", "j50", "1e39"},
     kStatusEntryFailed,
     "entry,gamma_re,gamma_im,gamma_mag,gamma_deg,z_re,z_im,return_loss_db,vswr,mismatch_loss_db,"
     "reflected_power_pct,solution,number,next_to_load,series_part,series_value,shunt_part,shunt_"
     "value,series_reactance_ohms,shunt_susceptance_s,loaded_q,standard_series_value,standard_"
     "shunt_value,standard_return_loss_db,standard_vswr,position,distance_wl,distance_deg,"
     "distance_m,length_wl,length_deg,length_m,resistance_ohms,line_impedance_ohms,error\r\n"
     "50 + "
     "j25,0.05882352941177,0.235294117647,0.2425356250365,75.9637565318,50,25,12.30448921378,1."
     "640388203201,0.2632893872233,5.88235294118,l_network,1,series,capacitor,6.36619772367e-11,"
     "none,,-25,0,0,6.2e-11,,43.47672723193,1.013493163966,,,,,,,,,,\r\n"
     "50 + "
     "j25,0.05882352941177,0.235294117647,0.2425356250365,75.9637565318,50,25,12.30448921378,1."
     "640388203201,0.2632893872233,5.88235294118,l_network,2,shunt,inductor,3.9788735773e-8,"
     "capacitor,2.54647908947e-11,25,0.016,0.5,3.9e-8,2.4e-11,31.72215061236,1.053251849014,,,,,,"
     ",,,,\r\n"
     "50 + "
     "j25,0.05882352941177,0.235294117647,0.2425356250365,75.9637565318,50,25,12.30448921378,1."
     "640388203201,0.2632893872233,5.88235294118,open_stub,1,,,,,,,,,,,,,,0.2499999999995,89."
     "9999999999,0.749481144999,0.426208191175,153.434948823,1.277740012521,,,\r\n"
     "50 + "
     "j25,0.05882352941177,0.235294117647,0.2425356250365,75.9637565318,50,25,12.30448921378,1."
     "640388203201,0.2632893872233,5.88235294118,short_stub,1,,,,,,,,,,,,,,0.2499999999995,89."
     "9999999999,0.749481144999,0.176208191175,63.434948823,0.528258867521,,,\r\n"
     "50 + "
     "j25,0.05882352941177,0.235294117647,0.2425356250365,75.9637565318,50,25,12.30448921378,1."
     "640388203201,0.2632893872233,5.88235294118,open_stub,2,,,,,,,,,,,,,,0.461010434811,165."
     "963756532,1.382074514157,0.073791808825,26.565051177,0.2212222774792,,,\r\n"
     "50 + "
     "j25,0.05882352941177,0.235294117647,0.2425356250365,75.9637565318,50,25,12.30448921378,1."
     "640388203201,0.2632893872233,5.88235294118,short_stub,2,,,,,,,,,,,,,,0.461010434811,165."
     "963756532,1.382074514157,0.323791808825,116.565051177,0.970703422478,,,\r\n"
     "50 + "
     "j25,0.05882352941177,0.235294117647,0.2425356250365,75.9637565318,50,25,12.30448921378,1."
     "640388203201,0.2632893872233,5.88235294118,quarter_wave,1,,,,,,,,,,,,,voltage_maximum,0."
     "1055052174053,37.9818782659,0.3162966845775,0.25,90,0.749481145,82.0194101601,64."
     "0388203203,\r\n"
     "50 + "
     "j25,0.05882352941177,0.235294117647,0.2425356250365,75.9637565318,50,25,12.30448921378,1."
     "640388203201,0.2632893872233,5.88235294118,quarter_wave,2,,,,,,,,,,,,,voltage_minimum,0."
     "355505217405,127.981878266,1.065777829577,0.25,90,0.749481145,30.4805898399,39.0388203202,"
     "\r\n"
     "50,0,0,0,0,50,0,400,1,0,0,none,,,,,,,,,,,,,,,,,,,,,,,\r\n"
     "j50,0,1,1,90,0,50,0,1000000000000,200,100,,,,,,,,,,,,,,,,,,,,,,,,the load has no "
     "resistance (R <= 0): no lossless network matches it\r\n"
     "1e39,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,Floating point overflow.\r\n",
     ""},
    {"CsvOnAComplexZ0",
     "CSV on a complex Z0, with E12 parts",
     {"--from", "z", "--z0", "50 - j10", "--csv", "--match", "100M", "--series", "E12"},
     {"25 + j30"},
     kStatusOk,
     "entry,gamma_re,gamma_im,gamma_mag,gamma_deg,z_re,z_im,return_loss_db,vswr,mismatch_loss_db,"
     "reflected_power_pct,solution,number,next_to_load,series_part,series_value,shunt_part,shunt_"
     "value,series_reactance_ohms,shunt_susceptance_s,loaded_q,standard_series_value,standard_"
     "shunt_value,standard_return_loss_db,standard_vswr,position,distance_wl,distance_deg,"
     "distance_m,length_wl,length_deg,length_m,resistance_ohms,line_impedance_ohms,error\r\n"
     "25 + "
     "j30,-0.1784232365144,0.580912863071,0.607696145956,107.0739660301,25,30,4.3262703593,4."
     "09808909441,2.0017345463,36.9294605809,l_network,1,series,capacitor,3.95982889263e-10,"
     "capacitor,3.79287802394e-11,-4.01923788647,0.02383135547194,1.03923048454,3.9e-10,3.9e-11,"
     "35.3514695271,1.03474859757,,,,,,,,,,\r\n"
     "25 + "
     "j30,-0.1784232365144,0.580912863071,0.607696145956,107.0739660301,25,30,4.3262703593,4."
     "09808909441,2.0017345463,36.9294605809,l_network,2,shunt,capacitor,4.75769963498e-11,"
     "capacitor,1.907141743887e-11,-33.45207879914,0.0119829249839,0.4690415759824,4.7e-11,1.8e-"
     "11,34.9275411369,1.036518360628,,,,,,,,,,\r\n"
     "25 + "
     "j30,-0.1784232365144,0.580912863071,0.607696145956,107.0739660301,25,30,4.3262703593,4."
     "09808909441,2.0017345463,36.9294605809,l_network,3,series,capacitor,2.843029231526e-11,"
     "inductor,9.86148286225e-8,-55.9807621135,-0.01613904777963,1.03923048454,2.7e-11,1e-7,24."
     "78072576819,1.122402850538,,,,,,,,,,\r\n"
     "25 + "
     "j30,-0.1784232365144,0.580912863071,0.607696145956,107.0739660301,25,30,4.3262703593,4."
     "09808909441,2.0017345463,36.9294605809,l_network,4,shunt,inductor,2.140964835742e-8,"
     "capacitor,4.35469208268e-11,13.45207879912,0.0273613373112,0.4690415759824,2.2e-8,4.7e-11,"
     "24.13038269806,1.132550115693,,,,,,,,,,\r\n"
     "25 + "
     "j30,-0.1784232365144,0.580912863071,0.607696145956,107.0739660301,25,30,4.3262703593,4."
     "09808909441,2.0017345463,36.9294605809,open_stub,,,,,,,,,,,,,,,,,,,,,,,Stubs and "
     "quarter-wave transformers need a real Z0\r\n"
     "25 + "
     "j30,-0.1784232365144,0.580912863071,0.607696145956,107.0739660301,25,30,4.3262703593,4."
     "09808909441,2.0017345463,36.9294605809,short_stub,,,,,,,,,,,,,,,,,,,,,,,Stubs and "
     "quarter-wave transformers need a real Z0\r\n"
     "25 + "
     "j30,-0.1784232365144,0.580912863071,0.607696145956,107.0739660301,25,30,4.3262703593,4."
     "09808909441,2.0017345463,36.9294605809,quarter_wave,,,,,,,,,,,,,,,,,,,,,,,Stubs and "
     "quarter-wave transformers need a real Z0\r\n",
     ""},
    {"Json",
     "JSON: reflections, an open and a short refused",
     {"--from", "gamma", "--json", "--match", "2.45G", "--series", "E96"},
     {"0.2 + j0.3", "0", "1", "-1 < 0"},
     kStatusEntryFailed,
     "{\"entry\":\"0.2 + "
     "j0.3\",\"gamma_re\":0.2,\"gamma_im\":0.3,\"gamma_mag\":0.3605551275464,\"gamma_deg\":56."
     "3099324739,\"z_re\":59.58904109587,\"z_im\":41.095890411,\"return_loss_db\":8.86056647693,"
     "\"vswr\":2.127712936886,\"mismatch_loss_db\":0.604807473815,\"reflected_power_pct\":12."
     "99999999999,\"solution\":\"l_network\",\"number\":1,\"next_to_load\":\"shunt\",\"series_"
     "part\":\"capacitor\",\"series_value\":1.491666380032e-12,\"shunt_part\":\"inductor\","
     "\"shunt_value\":3.150061117805e-8,\"series_reactance_ohms\":-43.5494170356,\"shunt_"
     "susceptance_s\":-0.00206222034534,\"loaded_q\":0.870988340712,\"standard_series_value\":1."
     "5e-12,\"standard_shunt_value\":3.16e-8,\"standard_return_loss_db\":52.4092561117,"
     "\"standard_vswr\":1.004804067814,\"position\":null,\"distance_wl\":null,\"distance_deg\":"
     "null,\"distance_m\":null,\"length_wl\":null,\"length_deg\":null,\"length_m\":null,"
     "\"resistance_ohms\":null,\"line_impedance_ohms\":null,\"error\":null}\n"
     "{\"entry\":\"0.2 + "
     "j0.3\",\"gamma_re\":0.2,\"gamma_im\":0.3,\"gamma_mag\":0.3605551275464,\"gamma_deg\":56."
     "3099324739,\"z_re\":59.58904109587,\"z_im\":41.095890411,\"return_loss_db\":8.86056647693,"
     "\"vswr\":2.127712936886,\"mismatch_loss_db\":0.604807473815,\"reflected_power_pct\":12."
     "99999999999,\"solution\":\"l_network\",\"number\":2,\"next_to_load\":\"shunt\",\"series_"
     "part\":\"inductor\",\"series_value\":2.82902244489e-9,\"shunt_part\":\"capacitor\",\"shunt_"
     "value\":1.152963546384e-12,\"series_reactance_ohms\":43.5494170356,\"shunt_susceptance_s\":"
     "0.01774849485517,\"loaded_q\":0.870988340712,\"standard_series_value\":2.8e-9,\"standard_"
     "shunt_value\":1.15e-12,\"standard_return_loss_db\":46.69427174365,\"standard_vswr\":1."
     "009296735852,\"position\":null,\"distance_wl\":null,\"distance_deg\":null,\"distance_m\":"
     "null,\"length_wl\":null,\"length_deg\":null,\"length_m\":null,\"resistance_ohms\":null,"
     "\"line_impedance_ohms\":null,\"error\":null}\n"
     "{\"entry\":\"0.2 + "
     "j0.3\",\"gamma_re\":0.2,\"gamma_im\":0.3,\"gamma_mag\":0.3605551275464,\"gamma_deg\":56."
     "3099324739,\"z_re\":59.58904109587,\"z_im\":41.095890411,\"return_loss_db\":8.86056647693,"
     "\"vswr\":2.127712936886,\"mismatch_loss_db\":0.604807473815,\"reflected_power_pct\":12."
     "99999999999,\"solution\":\"open_stub\",\"number\":1,\"next_to_load\":null,\"series_part\":"
     "null,\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,\"series_reactance_"
     "ohms\":null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_series_value\":null,"
     "\"standard_shunt_value\":null,\"standard_return_loss_db\":null,\"standard_vswr\":null,"
     "\"position\":null,\"distance_wl\":0.2325614231786,\"distance_deg\":83.7221123443,"
     "\"distance_m\":0.0284572084452,\"length_wl\":0.395255510176,\"length_deg\":142.2919836633,"
     "\"length_m\":0.0483651514015,\"resistance_ohms\":null,\"line_impedance_ohms\":null,"
     "\"error\":null}\n"
     "{\"entry\":\"0.2 + "
     "j0.3\",\"gamma_re\":0.2,\"gamma_im\":0.3,\"gamma_mag\":0.3605551275464,\"gamma_deg\":56."
     "3099324739,\"z_re\":59.58904109587,\"z_im\":41.095890411,\"return_loss_db\":8.86056647693,"
     "\"vswr\":2.127712936886,\"mismatch_loss_db\":0.604807473815,\"reflected_power_pct\":12."
     "99999999999,\"solution\":\"short_stub\",\"number\":1,\"next_to_load\":null,\"series_part\":"
     "null,\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,\"series_reactance_"
     "ohms\":null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_series_value\":null,"
     "\"standard_shunt_value\":null,\"standard_return_loss_db\":null,\"standard_vswr\":null,"
     "\"position\":null,\"distance_wl\":0.2325614231786,\"distance_deg\":83.7221123443,"
     "\"distance_m\":0.0284572084452,\"length_wl\":0.145255510176,\"length_deg\":52.29198366334,"
     "\"length_m\":0.01777408425866,\"resistance_ohms\":null,\"line_impedance_ohms\":null,"
     "\"error\":null}\n"
     "{\"entry\":\"0.2 + "
     "j0.3\",\"gamma_re\":0.2,\"gamma_im\":0.3,\"gamma_mag\":0.3605551275464,\"gamma_deg\":56."
     "3099324739,\"z_re\":59.58904109587,\"z_im\":41.095890411,\"return_loss_db\":8.86056647693,"
     "\"vswr\":2.127712936886,\"mismatch_loss_db\":0.604807473815,\"reflected_power_pct\":12."
     "99999999999,\"solution\":\"open_stub\",\"number\":2,\"next_to_load\":null,\"series_part\":"
     "null,\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,\"series_reactance_"
     "ohms\":null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_series_value\":null,"
     "\"standard_shunt_value\":null,\"standard_return_loss_db\":null,\"standard_vswr\":null,"
     "\"position\":null,\"distance_wl\":0.4238550559153,\"distance_deg\":152.5878201295,"
     "\"distance_m\":0.0518647138974,\"length_wl\":0.104744489824,\"length_deg\":37.70801633666,"
     "\"length_m\":0.0128169828842,\"resistance_ohms\":null,\"line_impedance_ohms\":null,"
     "\"error\":null}\n"
     "{\"entry\":\"0.2 + "
     "j0.3\",\"gamma_re\":0.2,\"gamma_im\":0.3,\"gamma_mag\":0.3605551275464,\"gamma_deg\":56."
     "3099324739,\"z_re\":59.58904109587,\"z_im\":41.095890411,\"return_loss_db\":8.86056647693,"
     "\"vswr\":2.127712936886,\"mismatch_loss_db\":0.604807473815,\"reflected_power_pct\":12."
     "99999999999,\"solution\":\"short_stub\",\"number\":2,\"next_to_load\":null,\"series_part\":"
     "null,\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,\"series_reactance_"
     "ohms\":null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_series_value\":null,"
     "\"standard_shunt_value\":null,\"standard_return_loss_db\":null,\"standard_vswr\":null,"
     "\"position\":null,\"distance_wl\":0.4238550559153,\"distance_deg\":152.5878201295,"
     "\"distance_m\":0.0518647138974,\"length_wl\":0.354744489824,\"length_deg\":127.7080163367,"
     "\"length_m\":0.04340805002704,\"resistance_ohms\":null,\"line_impedance_ohms\":null,"
     "\"error\":null}\n"
     "{\"entry\":\"0.2 + "
     "j0.3\",\"gamma_re\":0.2,\"gamma_im\":0.3,\"gamma_mag\":0.3605551275464,\"gamma_deg\":56."
     "3099324739,\"z_re\":59.58904109587,\"z_im\":41.095890411,\"return_loss_db\":8.86056647693,"
     "\"vswr\":2.127712936886,\"mismatch_loss_db\":0.604807473815,\"reflected_power_pct\":12."
     "99999999999,\"solution\":\"quarter_wave\",\"number\":1,\"next_to_load\":null,\"series_"
     "part\":null,\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,\"series_"
     "reactance_ohms\":null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_series_"
     "value\":null,\"standard_shunt_value\":null,\"standard_return_loss_db\":null,\"standard_"
     "vswr\":null,\"position\":\"voltage_maximum\",\"distance_wl\":0.078208239547,\"distance_"
     "deg\":28.15496623694,\"distance_m\":0.00956989402843,\"length_wl\":0.25,\"length_deg\":90,"
     "\"length_m\":0.03059106714286,\"resistance_ohms\":106.3856468444,\"line_impedance_ohms\":"
     "72.933410329,\"error\":null}\n"
     "{\"entry\":\"0.2 + "
     "j0.3\",\"gamma_re\":0.2,\"gamma_im\":0.3,\"gamma_mag\":0.3605551275464,\"gamma_deg\":56."
     "3099324739,\"z_re\":59.58904109587,\"z_im\":41.095890411,\"return_loss_db\":8.86056647693,"
     "\"vswr\":2.127712936886,\"mismatch_loss_db\":0.604807473815,\"reflected_power_pct\":12."
     "99999999999,\"solution\":\"quarter_wave\",\"number\":2,\"next_to_load\":null,\"series_"
     "part\":null,\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,\"series_"
     "reactance_ohms\":null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_series_"
     "value\":null,\"standard_shunt_value\":null,\"standard_return_loss_db\":null,\"standard_"
     "vswr\":null,\"position\":\"voltage_minimum\",\"distance_wl\":0.328208239547,\"distance_"
     "deg\":118.1549662369,\"distance_m\":0.0401609611713,\"length_wl\":0.25,\"length_deg\":90,"
     "\"length_m\":0.03059106714286,\"resistance_ohms\":23.49941062686,\"line_impedance_ohms\":"
     "34.2778431548,\"error\":null}\n"
     "{\"entry\":\"0\",\"gamma_re\":0,\"gamma_im\":0,\"gamma_mag\":0,\"gamma_deg\":0,\"z_re\":50,"
     "\"z_im\":0,\"return_loss_db\":400,\"vswr\":1,\"mismatch_loss_db\":0,\"reflected_power_"
     "pct\":0,\"solution\":\"none\",\"number\":null,\"next_to_load\":null,\"series_part\":null,"
     "\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,\"series_reactance_ohms\":"
     "null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_series_value\":null,"
     "\"standard_shunt_value\":null,\"standard_return_loss_db\":null,\"standard_vswr\":null,"
     "\"position\":null,\"distance_wl\":null,\"distance_deg\":null,\"distance_m\":null,\"length_"
     "wl\":null,\"length_deg\":null,\"length_m\":null,\"resistance_ohms\":null,\"line_impedance_"
     "ohms\":null,\"error\":null}\n"
     "{\"entry\":\"1\",\"gamma_re\":1,\"gamma_im\":0,\"gamma_mag\":1,\"gamma_deg\":0,\"z_re\":"
     "1000000000000,\"z_im\":0,\"return_loss_db\":0,\"vswr\":1000000000000,\"mismatch_loss_db\":"
     "200,\"reflected_power_pct\":100,\"solution\":null,\"number\":null,\"next_to_load\":null,"
     "\"series_part\":null,\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,"
     "\"series_reactance_ohms\":null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_"
     "series_value\":null,\"standard_shunt_value\":null,\"standard_return_loss_db\":null,"
     "\"standard_vswr\":null,\"position\":null,\"distance_wl\":null,\"distance_deg\":null,"
     "\"distance_m\":null,\"length_wl\":null,\"length_deg\":null,\"length_m\":null,\"resistance_"
     "ohms\":null,\"line_impedance_ohms\":null,\"error\":\"the impedance reads as the stand-in "
     "1e12 ohms of a load too near an open: no network matches it\"}\n"
     "{\"entry\":\"-1 < "
     "0\",\"gamma_re\":-1,\"gamma_im\":0,\"gamma_mag\":1,\"gamma_deg\":180,\"z_re\":0,\"z_im\":0,"
     "\"return_loss_db\":0,\"vswr\":1000000000000,\"mismatch_loss_db\":200,\"reflected_power_"
     "pct\":100,\"solution\":null,\"number\":null,\"next_to_load\":null,\"series_part\":null,"
     "\"series_value\":null,\"shunt_part\":null,\"shunt_value\":null,\"series_reactance_ohms\":"
     "null,\"shunt_susceptance_s\":null,\"loaded_q\":null,\"standard_series_value\":null,"
     "\"standard_shunt_value\":null,\"standard_return_loss_db\":null,\"standard_vswr\":null,"
     "\"position\":null,\"distance_wl\":null,\"distance_deg\":null,\"distance_m\":null,\"length_"
     "wl\":null,\"length_deg\":null,\"length_m\":null,\"resistance_ohms\":null,\"line_impedance_"
     "ohms\":null,\"error\":\"the load has no resistance (R <= 0): no lossless network matches "
     "it\"}\n",
     ""},
};

class MatchFormWholeText : public testing::TestWithParam<WholeText> {};

TEST_P(MatchFormWholeText, IsExact) {
  const WholeText& c = GetParam();
  const Outcome r = RunEntries(Joined(c.options, c.entries));
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Forms, MatchFormWholeText, testing::ValuesIn(kWholeTexts),
                         [](const testing::TestParamInfo<WholeText>& test) {
                           return std::string(test.param.name);
                         });

// The part of `text` before each of its `separator`s, and the rest.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// An entry's CSV fields up to its numbers' last, which rows with and without --match share.
std::string EntryColumns(const std::string& row) {
  std::size_t at = 0;
  for (int field = 0; field < 11; ++field) at = row.find(',', at) + 1;
  return row.substr(0, at);
}

// What an entry shows without --match stays as it is with it, in every mode, for loads all
// over the chart and beyond it: the block starts the entry's output, and each solution's
// CSV row starts with the entry's own fields.
TEST(MatchForms, TheEntryReadsAsWithoutMatch) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto number = [&](double scale) {
    std::ostringstream text;
    text.precision(4);
    text << unit(random) * scale;
    return text.str();
  };
  struct Mode {
    const char* name;
    const char* extras;  // the blocks with or without the extras
    std::function<std::string()> entry;
  } const modes[] = {
      {"z", "--extras",
       [&] { return number(200) + (unit(random) < 0.5 ? " + j" : " - j") + number(200); }},
      {"gamma", "--z0=50", [&] { return number(1.1) + " < " + number(360); }},
      {"rl", "--extras", [&] { return number(40) + " < " + number(360); }},
      {"vswr", "--z0=50",
       [&] { return "1." + std::to_string(random() % 1000) + " < " + number(180); }},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    std::vector<std::string> entries{"0", "1e39", "50"};
    for (int i = 0; i < 60; ++i) entries.push_back(mode.entry());
    const std::vector<std::string> base{"--from", mode.name, mode.extras};
    std::vector<std::string> matched = base;
    for (const char* option : {"--match", "915M"}) matched.emplace_back(option);

    const std::vector<std::string> plain_blocks =
        Split(RunEntries(Joined(base, entries)).out, "\n\n");
    const std::vector<std::string> match_blocks =
        Split(RunEntries(Joined(matched, entries)).out, "\n\n");
    ASSERT_EQ(plain_blocks.size(), entries.size());
    ASSERT_EQ(match_blocks.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE(entries[i]);
      EXPECT_EQ(match_blocks[i].substr(0, plain_blocks[i].size()), plain_blocks[i]);
    }

    std::vector<std::string> csv = base;
    csv.emplace_back("--csv");
    matched.emplace_back("--csv");
    const std::vector<std::string> plain_rows = Split(RunEntries(Joined(csv, entries)).out, "\r\n");
    std::size_t row = 1;  // after the header
    for (const std::string& line : Split(RunEntries(Joined(matched, entries)).out, "\r\n")) {
      if (line.empty() || line.starts_with("entry,")) continue;
      // The rows of one entry follow each other; the next entry's first one moves on.
      if (EntryColumns(line) != EntryColumns(plain_rows[row])) ++row;
      ASSERT_LT(row, plain_rows.size() - 1);
      EXPECT_EQ(EntryColumns(line), EntryColumns(plain_rows[row])) << line;
    }
    EXPECT_EQ(row, plain_rows.size() - 2);  // the last entry's, before the final empty piece
  }
}

// A CSV row by its header's names. Nothing in these rows is quoted.
class CsvRows {
 public:
  explicit CsvRows(const std::string& text) {
    std::vector<std::string> lines = Split(text, "\r\n");
    lines.pop_back();  // after the last line end
    names_ = Split(lines.front(), ",");
    for (std::size_t i = 1; i < lines.size(); ++i) rows_.push_back(Split(lines[i], ","));
  }
  std::size_t size() const { return rows_.size(); }
  const std::string& Text(std::size_t row, std::string_view name) const {
    const auto at = std::find(names_.begin(), names_.end(), name);
    return rows_.at(row).at(static_cast<std::size_t>(at - names_.begin()));
  }
  double Number(std::size_t row, std::string_view name) const { return std::stod(Text(row, name)); }

 private:
  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> rows_;
};

using Complex = std::complex<double>;

double Reflection(Complex z, double z0) {
  return std::abs((z - z0) / (z + z0));
}

// A series part's reactance, or a shunt part's susceptance, at omega.
double Reactance(const std::string& part, double value, double omega) {
  if (part == "inductor") return omega * value;
  if (part == "capacitor") return -1 / (omega * value);
  return 0;
}
double Susceptance(const std::string& part, double value, double omega) {
  if (part == "capacitor") return omega * value;
  if (part == "inductor") return -1 / (omega * value);
  return 0;
}

// The impedance seen through an L-network in front of `load`.
Complex ThroughNetwork(bool series_next_to_load, double x, double b, Complex load) {
  const Complex j(0, 1);
  if (series_next_to_load) return 1.0 / (1.0 / (load + j * x) + j * b);
  return 1.0 / (1.0 / load + j * b) + j * x;
}

// The impedance `wavelengths` along a lossless line of `z0` from `load`.
Complex AlongLine(Complex load, double z0, double wavelengths) {
  const Complex j(0, 1);
  const double t = std::tan(2 * std::numbers::pi * wavelengths);
  return z0 * (load + j * z0 * t) / (z0 + j * load * t);
}

// Each solution of the CSV, rebuilt in double precision from its columns alone and put in
// front of its load, matches it; the standard parts give the return loss their row says,
// ranked; lengths agree in wavelengths, degrees and metres. Random loads all over the
// chart, at random frequencies and velocity factors.
TEST(MatchForms, EverySolutionRebuiltFromItsRowMatchesTheLoad) {
  std::mt19937 random(45);
  std::uniform_real_distribution<double> unit(0, 1);
  constexpr double kLight = 299792458;
  for (int run = 0; run < 40; ++run) {
    const double z0 = run % 2 == 0 ? 50 : 75;
    const double hz = std::pow(10.0, 3 + 8 * unit(random));
    const double factor = 0.5 + 0.5 * unit(random);
    std::vector<std::string> args{"--from",
                                  "z",
                                  "--csv",
                                  "--z0",
                                  run % 2 == 0 ? "50" : "75",
                                  "--match",
                                  std::to_string(hz),
                                  "--velocity-factor",
                                  std::to_string(factor)};
    for (int i = 0; i < 10; ++i) {
      std::ostringstream entry;
      entry.precision(6);
      entry << 500 * unit(random) + 0.01 << " + j" << 1000 * unit(random) - 500;
      args.push_back(entry.str());
    }
    const Outcome r = RunEntries(args);
    ASSERT_EQ(r.status, kStatusOk) << r.out;
    const CsvRows rows(r.out);
    const double omega = 2 * std::numbers::pi * std::stod(args[6]);
    const double wavelength = kLight * std::stod(args[8]) / std::stod(args[6]);
    double last_loss = 1e9;
    std::map<std::string, int> solutions;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "run " << run << ", row " << i);
      const Complex load(rows.Number(i, "z_re"), rows.Number(i, "z_im"));
      const std::string& solution = rows.Text(i, "solution");
      ++solutions[solution];
      if (solution == "l_network") {
        const bool series_first = rows.Text(i, "next_to_load") == "series";
        const auto value = [&](std::string_view name) {
          return rows.Text(i, name).empty() ? 0.0 : rows.Number(i, name);
        };
        const std::string& series = rows.Text(i, "series_part");
        const std::string& shunt = rows.Text(i, "shunt_part");
        const Complex ideal =
            ThroughNetwork(series_first, Reactance(series, value("series_value"), omega),
                           Susceptance(shunt, value("shunt_value"), omega), load);
        EXPECT_LT(Reflection(ideal, z0), 1e-6);
        const Complex standard =
            ThroughNetwork(series_first, Reactance(series, value("standard_series_value"), omega),
                           Susceptance(shunt, value("standard_shunt_value"), omega), load);
        const double loss = rows.Number(i, "standard_return_loss_db");
        EXPECT_NEAR(loss, -20 * std::log10(Reflection(standard, z0)), 1e-6 * (1 + loss));
        if (rows.Number(i, "number") == 1) last_loss = 1e9;
        EXPECT_LE(loss, last_loss);
        last_loss = loss;
        continue;
      }
      if (solution != "open_stub" && solution != "short_stub" && solution != "quarter_wave") {
        ADD_FAILURE() << "solution " << solution;
        continue;
      }
      for (const char* length : {"distance", "length"}) {
        const double wl = rows.Number(i, std::string(length) + "_wl");
        EXPECT_NEAR(rows.Number(i, std::string(length) + "_deg"), 360 * wl, 1e-9);
        EXPECT_NEAR(rows.Number(i, std::string(length) + "_m"), wl * wavelength, 1e-9 * wavelength);
      }
      const double distance = rows.Number(i, "distance_wl");
      const double length = rows.Number(i, "length_wl");
      const Complex there = AlongLine(load, z0, distance);
      if (solution == "quarter_wave") {
        EXPECT_NEAR(length, 0.25, 0);
        EXPECT_NEAR(there.real(), rows.Number(i, "resistance_ohms"), 1e-6 * std::abs(there));
        EXPECT_NEAR(there.imag(), 0, 1e-6 * std::abs(there));
        const double line = rows.Number(i, "line_impedance_ohms");
        EXPECT_LT(Reflection(line * line / there, z0), 1e-6);
        continue;
      }
      // The stub: a length of line with its far end shorted, or open (-j Z0 cot).
      const Complex stub = solution == "short_stub"
                               ? AlongLine(0, z0, length)
                               : Complex(0, -z0 / std::tan(2 * std::numbers::pi * length));
      EXPECT_LT(Reflection(1.0 / (1.0 / there + 1.0 / stub), z0), 1e-6);
    }
    // Ten loads off Z0: two stubs of each kind and two transformers, or one at a real load.
    EXPECT_GE(solutions["l_network"], 20);
    EXPECT_EQ(solutions["open_stub"], 20);
    EXPECT_EQ(solutions["short_stub"], 20);
    EXPECT_GE(solutions["quarter_wave"], 10);
    EXPECT_EQ(solutions.size(), 4U);
  }
}

// A JSON Lines object's members as CSV would write them: strings unquoted (none here holds
// an escape), null empty.
std::vector<std::pair<std::string, std::string>> Members(const std::string& object) {
  std::vector<std::pair<std::string, std::string>> members;
  std::size_t at = 1;  // after "{"
  while (at < object.size() && object[at] == '"') {
    const std::size_t name_end = object.find('"', at + 1);
    std::string name = object.substr(at + 1, name_end - at - 1);
    at = name_end + 2;  // after ":"
    std::string value;
    if (object[at] == '"') {
      const std::size_t end = object.find('"', at + 1);
      value = object.substr(at + 1, end - at - 1);
      at = end + 1;
    } else {
      const std::size_t end = object.find_first_of(",}", at);
      value = object.substr(at, end - at);
      if (value == "null") value.clear();
      at = end;
    }
    members.emplace_back(std::move(name), std::move(value));
    ++at;  // past "," or "}"
  }
  return members;
}

// The two forms for tools say the same: each JSON object is its CSV row, name by name and
// value by value, for every kind of load and on a complex Z0.
TEST(MatchForms, CsvAndJsonHoldTheSameRows) {
  const std::vector<std::string> entries{"25 + j30", "20 - j40", "50 + j25", "50",
                                         "j50",      "1e39",     "-10 + j5", "0.001"};
  for (const char* z0 : {"50", "50 - j10", "75 + j20"}) {
    SCOPED_TRACE(z0);
    const std::vector<std::string> base{"--from", "z", "--z0", z0, "--match", "433.92M"};
    std::vector<std::string> csv = base, json = base;
    csv.emplace_back("--csv");
    json.emplace_back("--json");
    const CsvRows rows(RunEntries(Joined(csv, entries)).out);
    const std::vector<std::string> names =
        Split(Split(RunEntries(Joined(csv, {})).out, "\r\n").front(), ",");
    std::vector<std::string> objects = Split(RunEntries(Joined(json, entries)).out, "\n");
    objects.pop_back();  // after the last line end
    ASSERT_EQ(objects.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto members = Members(objects[i]);
      ASSERT_EQ(members.size(), names.size()) << objects[i];
      for (std::size_t m = 0; m < members.size(); ++m) {
        EXPECT_EQ(members[m].first, names[m]);
        EXPECT_EQ(members[m].second, rows.Text(i, names[m])) << names[m] << " in " << objects[i];
      }
    }
  }
}

}  // namespace
}  // namespace koberlin::cli
