#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A loopback HTTP server for tests of network clients: records every request it gets and answers
// each as a script says (any status, body and headers, a delay, a body dripped out in pieces, or a
// connection dropped mid-answer).
class LoopbackServer
{
public:
	struct Request
	{
		std::string method;
		std::string target; // path and query, as sent
		std::string version;
		std::multimap<std::string, std::string> headers; // names in lower case
		std::string body;

		// The only value of a header, "" when absent.
		std::string Header(const std::string &name) const;
		std::size_t HeaderCount(const std::string &name) const;
	};
	struct Answer
	{
		int status = 200;
		std::string body;
		std::chrono::milliseconds delay{0};
		bool drop = false; // send the status line and headers, then close before the body
		// When set, the body goes out `dripBytes` at a time with this pause before each piece.
		std::chrono::milliseconds drip{0};
		std::size_t dripBytes = 1;
		bool chunked = false; // a dripped body without a length (chunked transfer encoding)
		std::multimap<std::string, std::string> headers{};
	};
	using Script = std::function<Answer(const Request &)>;

	enum class Tls
	{
		none,
		selfSigned,		  // https with a certificate no authority signed
		selfSignedTls1_1, // the same, offering nothing newer than TLS 1.1
	};

	explicit LoopbackServer(Tls tls = Tls::none);
	~LoopbackServer();

	std::string Url() const;
	// The self-signed certificate in PEM form, for a client told to trust it ("" without TLS).
	const std::string &CertificatePem() const { return pem; }
	void SetScript(Script script);
	void AnswerAll(Answer answer);
	std::vector<Request> Requests() const;
	std::size_t RequestCount() const;

private:
	Answer Handle(const Request &request);

	std::string pem; // before server: the server's set-up fills it
	std::unique_ptr<httplib::Server> server;
	std::thread thread;
	int port = 0;
	bool https = false;
	mutable std::mutex lock;
	Script script;
	std::vector<Request> requests;
};
