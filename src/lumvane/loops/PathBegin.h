// Opens the namespace of the instruction set a loop file is being built for (lvk::sse2, lvk::avx2 with LV_AVX2,
// lvk::avx512 with LV_AVX512 too), with V its vector type and, for the wider sets, their target pragma from here
// to PathEnd.h. Included after the standard headers, so that only the file's own functions are built for the set.
#if LV_AVX512
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vnni")
namespace lvk::avx512 {
using V = V256;
#elif LV_AVX2
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lvk::avx2 {
using V = V256;
#else
namespace lvk::sse2 {
using V = V128;
#endif
