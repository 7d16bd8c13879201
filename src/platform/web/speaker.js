// The PC speaker in the page: a square wave from Web Audio, a glide as a frequency ramp.
// Browsers start sound only after a gesture, so the audio context is made (or resumed) by
// unlock(), which the page calls on every press; tones asked for before that are not heard.
// One speaker serves every run of the player on the page.

// Peak level of the square wave: loud enough to hear, well below full scale.
const kLevel = 0.09;

export class Speaker {
  constructor() {
    this.context = null;
    this.output = null;    // mute gain: the level, or 0
    this.analyser = null;  // what is heard, for a level meter or a test
    this.oscillator = null;
    this.muted = false;
    this.suspendTimer = 0;
    // A context silent this long is suspended, so that an idle page costs nothing: the player's
    // own linger of the speaker, which the backend tells (setLinger); until then, at once.
    this.lingerMs = 0;
  }

  setLinger(ms) {
    this.lingerMs = Math.max(0, Number(ms) || 0);
  }

  // Makes the audio context on the first gesture and wakes it on later ones.
  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.analyser = this.context.createAnalyser();
      this.analyser.fftSize = 2048;
      this.output = this.context.createGain();
      this.output.gain.value = this.muted ? 0 : kLevel;
      this.output.connect(this.analyser);
      this.analyser.connect(this.context.destination);
    }
    this.wake();
    if (!this.oscillator) this.sleepSoon();
  }

  // A tone from firstHz rising to lastHz over durationMs, then steady until silence();
  // equal frequencies or no duration make a steady tone.
  glide(firstHz, lastHz, durationMs) {
    this.silence();
    const context = this.context;
    if (!context || !(firstHz > 0) || !(lastHz > 0)) return;
    const nyquist = context.sampleRate / 2;
    if (firstHz >= nyquist || lastHz >= nyquist) return;
    this.wake();
    const oscillator = context.createOscillator();
    oscillator.type = 'square';
    const start = context.currentTime;
    oscillator.frequency.setValueAtTime(firstHz, start);
    if (durationMs > 0 && lastHz !== firstHz) {
      oscillator.frequency.linearRampToValueAtTime(lastHz, start + durationMs / 1000);
    }
    oscillator.connect(this.output);
    oscillator.start(start);
    this.oscillator = oscillator;
  }

  silence() {
    if (this.oscillator) {
      this.oscillator.stop();
      this.oscillator.disconnect();
      this.oscillator = null;
    }
    this.sleepSoon();
  }

  setMuted(muted) {
    this.muted = !!muted;
    if (this.output) this.output.gain.value = this.muted ? 0 : kLevel;
  }

  wake() {
    clearTimeout(this.suspendTimer);
    this.suspendTimer = 0;
    if (this.context && this.context.state !== 'running') this.context.resume().catch(() => {});
  }

  sleepSoon() {
    if (!this.context || this.suspendTimer) return;
    this.suspendTimer = setTimeout(() => {
      this.suspendTimer = 0;
      if (!this.oscillator && this.context.state === 'running') this.context.suspend().catch(() => {});
    }, this.lingerMs);
  }
}
