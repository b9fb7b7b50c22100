// Closes what PathBegin.h opened: the instruction set's namespace and its target pragma.
}  // namespace lvk::<path>

#if LV_AVX2 || LV_AVX512
#pragma GCC pop_options
#endif
