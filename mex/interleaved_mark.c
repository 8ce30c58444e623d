/* The mark by which Octave knows a plug-in built for the interleaved
   complex API, as Octave's own mex -R2018a links it into each plug-in:
   without it, Octave passes arrays (a range, for one) that such a plug-in
   cannot read. The name is Octave's; it must be exported, as the gateway is. */
#if defined(__GNUC__) && !defined(_WIN32)
__attribute__((visibility("default")))
#endif
const int __mx_has_interleaved_complex__ = 1;
